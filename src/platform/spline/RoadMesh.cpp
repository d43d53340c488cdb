/*
 * Turns samples along a spline into a road mesh and places such a mesh in a scene. BuildRoadMesh
 * lays strips of vertices across the samples: the carriageway, then optional kerbs and shoulders
 * on both sides. The strips append to one shared vertex and UV list, but their triangles go to
 * separate sub-meshes. BakeRoad then puts a finished mesh on a new object, with a collider if
 * asked.
 */
#include "platform/spline/RoadMesh.h"

#include <cstdint>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {

// A strip of rings along the road: `across` gives each ring's vertices from its sample, and
// consecutive rings are joined column by column into the given sub-mesh's triangles.
struct Strip {
    // References to the caller's lists, so several strips can add to the same mesh; the lists must
    // not be moved away until the last strip is done.
    std::vector<Vector3>& p;
    std::vector<Vector2>& uv;
    std::vector<std::uint32_t>& t;

    // `last` is included. `ring` must append exactly `columns` vertices, ordered left to right,
    // and as many UVs: the indices are worked out from that count, and the order decides which way
    // the faces point.
    template <class Ring>
    void Add(const std::vector<SplineSample>& samples, std::size_t first, std::size_t last, int columns, Ring&& ring) {
        bool havePrevious = false;
        std::uint32_t previous = 0;
        for (std::size_t i = first; i <= last; ++i) {
            const auto base = static_cast<std::uint32_t>(p.size());
            ring(samples[i]);
            if (havePrevious)
                for (int j = 0; j + 1 < columns; ++j) {
                    const std::uint32_t a = previous + static_cast<std::uint32_t>(j),
                                        b = base + static_cast<std::uint32_t>(j);
                    // Two triangles per quad. With 2 columns, the rings 0, 1 and 2, 3 give (0, 2,
                    // 3) and (0, 3, 1).
                    t.insert(t.end(), {a, b, b + 1, a, b + 1, a + 1});
                }
            previous = base;
            havePrevious = true;
        }
    }
};

}  // namespace

std::shared_ptr<Mesh> BuildRoadMesh(const std::vector<SplineSample>& samples, const RoadMeshOptions& o) {
    auto mesh = std::make_shared<Mesh>("Road");
    // Set before the early return, so a road with too few samples still has its three sub-meshes:
    // 0 road, 1 shoulders, 2 kerbs.
    mesh->SetSubMeshCount(3);
    if (samples.size() < 2) return mesh;
    std::vector<Vector3> p;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> road, shoulders, kerbs;
    // The tangent's height is left out, so a ring stays level from side to side even on a slope. A
    // tangent along +z gives a right of +x.
    auto right = [](const SplineSample& s) { return Vector3{s.tangent.z, 0, -s.tangent.x}.normalized(); };
    const float half = o.width * 0.5f;
    const float lift = o.lift;

    Strip{p, uv, road}.Add(samples, 0, samples.size() - 1, 2, [&](const SplineSample& s) {
        const Vector3 c = s.position + Vector3{0, lift, 0}, r = right(s);
        p.push_back(c - r * half);
        p.push_back(c + r * half);
        // The texture runs by distance, not by sample, so uneven spacing does not stretch it: with
        // a tile of 10, distance 25 gives v = 2.5.
        uv.push_back({0, s.distance / o.uvTile});
        uv.push_back({1, s.distance / o.uvTile});
    });

    const float kerb = std::max(o.kerbWidth, 0.0f);
    if (kerb > 0) {
        // The kerbs run between the trims; the samples nearest them bound it.
        const float total = samples.back().distance;
        // Moves both ends inwards to samples inside the trims. With samples every 5 on a road of
        // 100 and trims of 12, the kerbs run from 15 to 85. Trims that overlap leave first ==
        // last, and no kerb is built.
        std::size_t first = 0, last = samples.size() - 1;
        while (first < last && samples[first].distance < o.kerbTrimStart) ++first;
        while (last > first && samples[last].distance > total - o.kerbTrimEnd) --last;
        if (last > first)
            for (float side : {-1.0f, 1.0f}) {
                // Inner foot, the top's two edges, outer foot; laid left to right either side.
                const float offsets[4] = {half, half + kerb * 0.3f, half + kerb * 0.7f, half + kerb};
                // The profile is a flat top with sloping sides: for a half width of 4 and a kerb
                // of 0.5, the offsets are 4, 4.15, 4.35 and 4.5.
                const float heights[4] = {0, o.kerbHeight, o.kerbHeight, 0};
                Strip{p, uv, kerbs}.Add(samples, first, last, 4, [&](const SplineSample& s) {
                    const Vector3 c = s.position + Vector3{0, lift, 0}, r = right(s);
                    for (int k = 0; k < 4; ++k) {
                        // On the left the profile is read backwards, from the outer foot at -4.5
                        // to the inner one at -4, which keeps the left-to-right order that Strip
                        // needs.
                        const int j = side < 0 ? 3 - k : k;
                        p.push_back(c + r * (side * offsets[j]) + Vector3{0, heights[j], 0});
                        uv.push_back({static_cast<float>(k) / 3, s.distance / o.kerbTile});
                    }
                });
            }
    }

    if (o.shoulder > 0)
        for (float side : {-1.0f, 1.0f}) {
            // Starts at the kerb's outer foot, or at the road's edge when there is no kerb. The
            // kerb's width is left free even along the trimmed ends.
            const float inner = half + kerb, outer = half + kerb + o.shoulder;
            Strip{p, uv, shoulders}.Add(samples, 0, samples.size() - 1, 2, [&](const SplineSample& s) {
                const Vector3 r = right(s);
                const Vector3 in = s.position + r * (side * inner) + Vector3{0, lift, 0};
                // No lift here: the shoulder slopes from the road's raised edge down to the height
                // of the spline.
                const Vector3 out = s.position + r * (side * outer);
                p.push_back(side < 0 ? out : in);
                p.push_back(side < 0 ? in : out);
                uv.push_back({0, s.distance / o.uvTile});
                uv.push_back({1, s.distance / o.uvTile});
            });
        }

    mesh->SetVertices(std::move(p));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(road), 0);
    mesh->SetTriangles(std::move(shoulders), 1);
    mesh->SetTriangles(std::move(kerbs), 2);
    // Normals and bounds depend on the vertices and triangles, so they are worked out after those
    // are set.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> BuildRoadMesh(const Spline& spline, const RoadMeshOptions& options) {
    return BuildRoadMesh(spline.Sample(options.maxSpacing, options.maxTurnDeg), options);
}

GameObject* BakeRoad(Scene& scene, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                     std::vector<std::shared_ptr<Material>> materials, bool collide) {
    GameObject* go = scene.CreateGameObject(name, parent);
    if (collide) {
        // Must come before the mesh is moved into the filter below, which leaves `mesh` null. With
        // `collide` set, the caller must pass a mesh.
        go->AddComponent<MeshCollider>()->SetTriangles(mesh->vertices(), mesh->triangles());
    }
    go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    // Slots follow the sub-meshes: road, shoulders, kerbs.
    renderer->sharedMaterials = std::move(materials);
    renderer->shadowCastingMode = ShadowCastingMode::Off;
    return go;
}

}  // namespace engine
