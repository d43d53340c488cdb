// The world's dressing: the sky and sun, the chase camera, the ground and the roads' materials, the
// cities' buildings and the woods between them.
//
// Everything static is combined by material into one mesh per city and per 400 m square of
// countryside, so the whole map costs a few dozen draw calls and the renderer can still cull by
// area; last, everything static is regrouped by material into cells (VisualsCombine.h).
#include "scenes/VisualsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "scenes/ChaseCamera.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneVisuals.h"
#include "scenes/VisualsCombine.h"
#include "scenes/VisualsMeshes.h"
#include "scenes/VisualsTextures.h"

using engine::GameObject;
using engine::Material;
using engine::MaterialPiece;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace visuals {
namespace {

void BuildSkyAndSun(engine::Scene& scene) {
    const Looks& l = TheLooks();
    engine::RenderSettings::SetSkybox(l.sky);
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Skybox);
    engine::RenderSettings::SetAmbientIntensity(1.0f);
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
    engine::RenderSettings::SetFogColor({0.70f, 0.79f, 0.9f, 1});
    engine::RenderSettings::SetFogStartDistance(300.0f);
    engine::RenderSettings::SetFogEndDistance(1750.0f);

    GameObject* sun = scene.CreateGameObject("Sun");
    sun->transform().SetRotation(Quaternion::Euler(48, -40, 0));
    auto* light = sun->AddComponent<engine::Light>();
    light->type = engine::LightType::Directional;
    light->color = {1.0f, 0.96f, 0.88f, 1};
    light->intensity = 1.0f;
    light->shadows = engine::LightShadows::Soft;
    light->shadowStrength = 0.7f;
    engine::RenderSettings::SetSun(light);
}

void BuildCamera(engine::Scene& scene) {
    GameObject* go = scene.CreateGameObject("Main Camera");
    go->tag = "MainCamera";
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = 55.0f;
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 1800.0f;
    cam->clearFlags = engine::CameraClearFlags::Skybox;
    cam->layerCullDistances[DrivingSceneVisuals::DetailLayer] = DrivingSceneVisuals::DetailReach;
    go->AddComponent<engine::AudioListener>();
    go->AddComponent<ChaseCamera>();
    // Until a truck is chosen: over the first city, looking down its road.
    const Vector3 city = DrivingSceneMap::Cities().front().position;
    go->transform().SetPosition(city + Vector3{-40, 35, -60});
    go->transform().LookAt(city + Vector3{40, 0, 40});
}

// The flat box around every city's centre (y = 0).
void CitySpan(Vector3& lo, Vector3& hi) {
    lo = {1e9f, 0, 1e9f};
    hi = {-1e9f, 0, -1e9f};
    for (const auto& c : DrivingSceneMap::Cities()) {
        lo = {std::min(lo.x, c.position.x), 0, std::min(lo.z, c.position.z)};
        hi = {std::max(hi.x, c.position.x), 0, std::max(hi.z, c.position.z)};
    }
}

void BuildGroundAndRoads(engine::Scene& scene) {
    const Looks& l = TheLooks();
    Vector3 lo, hi;
    CitySpan(lo, hi);
    const float margin = 3000.0f;
    const float w = hi.x - lo.x + 2 * margin, d = hi.z - lo.z + 2 * margin;
    GameObject* ground = MeshObject(scene, "Ground", nullptr, Mesh::Plane(w, d, 8, 8), {l.grass}, false);
    ground->transform().SetPosition({(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2});
    // Its own copy: the ground's tiling is not the grass picture's business elsewhere.
    auto grass = std::make_shared<Material>(*l.grass);
    grass->SetMainTextureScale({w / 18.0f, d / 18.0f});
    grass->renderQueue = 2450;  // the last opaque draw: shaded only where nothing stands on it
    ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(grass);

    // The roads are the scene's own road objects (carriageway, shoulders, kerbs): they only
    // take their materials here.
    for (engine::Transform* root : scene.RootTransforms()) {
        if (root->gameObject().name != "Roads") continue;
        for (engine::Transform* road : root->Children())
            if (auto* renderer = road->gameObject().GetComponent<engine::MeshRenderer>())
                renderer->sharedMaterials = {l.road, l.shoulder, l.kerb};
    }
}

void BuildCities(engine::Scene& scene) {
    const Looks& l = TheLooks();
    GameObject* citiesRoot = nullptr;
    for (engine::Transform* root : scene.RootTransforms())
        if (root->gameObject().name == "Cities") citiesRoot = &root->gameObject();
    if (!citiesRoot) return;
    auto plaza = Mesh::Cylinder(DrivingSceneMap::CityClearRadius + 15.0f, 0.12f, 48);
    auto plazaMaterial = std::make_shared<Material>(*l.plaza);
    plazaMaterial->SetMainTextureScale({9, 9});
    for (engine::Transform* city : citiesRoot->transform().Children()) {
        std::vector<MaterialPiece> pieces;
        pieces.push_back({plaza, {plazaMaterial}, Matrix4x4::Translate(city->position() + Vector3{0, 0.06f, 0})});
        std::uint32_t state =
            Hash(static_cast<std::uint32_t>(std::lround(city->position().x * 7 + city->position().z * 13)));
        if (engine::Transform* buildings = city->Find("Buildings")) {
            for (engine::Transform* b : buildings->Children()) {
                auto* box = b->gameObject().GetComponent<engine::BoxCollider>();
                if (!box) continue;
                const auto& facade =
                    l.facades[static_cast<std::size_t>(Rand01(state) * static_cast<float>(l.facades.size())) %
                              l.facades.size()];
                Matrix4x4 at =
                    engine::LocalToWorldMatrix(*b) * Matrix4x4::Translate(box->center - Vector3{0, box->size.y / 2, 0});
                pieces.push_back({BuildingMesh(box->size), {facade, l.roof}, at});
            }
        }
        Combined(scene, city->gameObject().name + " Look", &city->gameObject().transform(), pieces, true)
            ->transform()
            .SetPositionAndRotation(Vector3::zero(), Quaternion::identity());
    }
}

// Trees in batches of 400 m squares (small enough to cull well), kept off the roads and out of
// the cities.
void BuildTrees(engine::Scene& scene) {
    const Looks& l = TheLooks();
    // Low in vertices: a tree is seen by the thousand, and every vertex is lit on the CPU of a
    // software renderer.
    auto cone = Cone(6);
    auto trunk = Mesh::Cylinder(0.5f, 1.0f, 5, false);  // its top is in the crown, its foot in the ground
    auto tree = Mesh::Combine({{trunk, -1, Part({0, 1.0f, 0}, {0.45f, 2.0f, 0.45f})}}, true);
    tree->SetSubMeshCount(2);
    {
        auto crowns = Mesh::Combine(
            {{cone, -1, Part({0, 1.6f, 0}, {4.2f, 4.5f, 4.2f})}, {cone, -1, Part({0, 3.8f, 0}, {3.2f, 3.8f, 3.2f})}},
            true);
        tree->Append(*crowns, -1, Matrix4x4::identity(), 1);
    }
    std::map<std::pair<int, int>, std::vector<MaterialPiece>> chunks;
    std::uint32_t state = 12345;
    Vector3 lo, hi;
    CitySpan(lo, hi);
    lo -= Vector3{1200, 0, 1200};
    hi += Vector3{1200, 0, 1200};
    const int count = 3200;
    for (int i = 0; i < count; ++i) {
        // Clustered: a wood centre, then trees around it.
        Vector3 at{lo.x + Rand01(state) * (hi.x - lo.x), 0, lo.z + Rand01(state) * (hi.z - lo.z)};
        int grove = 1 + static_cast<int>(Rand01(state) * 8);
        for (int g = 0; g < grove && i < count; ++g, ++i) {
            Vector3 p = at + Vector3{(Rand01(state) - 0.5f) * 60, 0, (Rand01(state) - 0.5f) * 60};
            if (DrivingSceneMap::DistanceToRoad(p) < 16.0f) continue;
            bool inCity = false;
            for (const auto& c : DrivingSceneMap::Cities())
                if (Vector3::Distance(p, c.position) < 260.0f) inCity = true;
            if (inCity) continue;
            float s = 0.8f + Rand01(state) * 0.7f;
            Matrix4x4 m = Matrix4x4::TRS(p, Quaternion::Euler(0, Rand01(state) * 360, 0),
                                         {s, s * (0.9f + Rand01(state) * 0.4f), s});
            chunks[{static_cast<int>(std::floor(p.x / 400)), static_cast<int>(std::floor(p.z / 400))}].push_back(
                {tree, {l.trunk, l.leaves}, m});
        }
    }
    GameObject* root = scene.CreateGameObject("Trees");
    for (auto& [key, pieces] : chunks) Combined(scene, "Wood", &root->transform(), pieces, true);
}

}  // namespace

void DressWorld(engine::Scene& scene) {
    BuildSkyAndSun(scene);
    BuildCamera(scene);
    BuildGroundAndRoads(scene);
    BuildCities(scene);
    BuildTrees(scene);
    // The roads' kerbs and shoulders come out of the combine as their own objects, one per cell:
    // they are detail.
    if (GameObject* combined = VisualsCombine::CombineStaticMeshes(scene)) {
        const Looks& l = TheLooks();
        for (engine::MeshRenderer* r : combined->GetComponentsInChildren<engine::MeshRenderer>()) {
            const auto& m = r->sharedMaterial();
            if (m == l.kerb || m == l.shoulder) r->gameObject().layer = DrivingSceneVisuals::DetailLayer;
        }
    }
}

}  // namespace visuals
