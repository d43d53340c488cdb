// The spline roads: laying every road of the driving map (rounded centre line, sampling, the
// mesh with kerbs and shoulders) and carving a track-builder loop into its 151 x 151 field. Both
// run while a scene loads; the counters give the triangles a road costs the renderer and the
// physics.
#include <benchmark/benchmark.h>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Mesh.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/TerrainCarve.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneRoads.h"

namespace {

void BM_LayTheMapsRoads(benchmark::State& state) {
    const engine::RoadMeshOptions options = MapRoadOptions();
    std::size_t triangles = 0;
    for (auto _ : state) {
        triangles = 0;
        for (const DrivingSceneMap::Road& road : DrivingSceneMap::Roads()) {
            const auto samples = engine::Spline::RoundedPolyline(road.points, DrivingSceneMap::CornerRadius)
                                     .Sample(DrivingSceneMap::CentreSpacing, 2.0f);
            const auto mesh = engine::BuildRoadMesh(samples, options);
            triangles += mesh->TriangleCount();
            benchmark::DoNotOptimize(mesh.get());
        }
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_LayTheMapsRoads)->Unit(benchmark::kMillisecond);

void BM_CarveALoopIntoTheField(benchmark::State& state) {
    engine::Engine::Get().Reset();
    engine::GameObject* go = engine::Engine::Get().ActiveScene().CreateGameObject("Terrain");
    go->transform().SetPosition({-300, 0, -300});
    auto* terrain = go->AddComponent<engine::HeightfieldCollider>();
    terrain->columns = terrain->rows = 151;
    terrain->cellSize = 4;
    engine::Spline loop;
    const int first = loop.AddNode({-75, 0, -65});
    int previous = first;
    for (const engine::Vector3& p :
         {engine::Vector3{75, 0, -65}, engine::Vector3{75, 0, 85}, engine::Vector3{-75, 0, 85}}) {
        const int next = loop.AddNode(p);
        loop.AddCurve(previous, next);
        previous = next;
    }
    loop.AddCurve(previous, first);
    loop.Smooth();
    const auto samples = loop.Sample(2.0f);
    int changed = 0;
    for (auto _ : state) {
        terrain->heights.assign(151 * 151, 1.0f);
        changed = engine::CarveHeightfield(*terrain, samples, 10, 3, 0.05f);
        benchmark::DoNotOptimize(changed);
    }
    state.counters["heights"] = changed;
    engine::Engine::Get().Reset();
}
BENCHMARK(BM_CarveALoopIntoTheField)->Unit(benchmark::kMillisecond);

}  // namespace
