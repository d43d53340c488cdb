// The driving scene's looks: ground, roads, cities and trees as a few large batched meshes; the
// trucks' and trailers' bodies, wheels and lights; the sun, the sky and the chase camera. Only a
// backend that draws installs these (SceneVisuals.h); the scene's logic never depends on them.
//
// Everything static is combined by material into one mesh per city and per 400 m square of
// countryside, so the whole map costs a few dozen draw calls and the renderer can still cull by
// area. Pictures are generated here (asphalt with its lane markings, grass, facades, corrugated
// steel, bark): the game ships no image files.
#include "scenes/DrivingSceneVisuals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/ChaseCamera.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/SceneVisuals.h"
#include "scenes/VehicleWheels.h"
#include "scenes/VisualsCombine.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MaterialPiece;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::Texture2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// ---- pictures ----

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

float Rand01(std::uint32_t& state) {
    state = Hash(state + 0x9e3779b9u);
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}

// Value noise that tiles every `period` cells.
float TiledNoise(float x, float y, int period, std::uint32_t seed) {
    auto at = [&](int ix, int iy) {
        ix = ((ix % period) + period) % period;
        iy = ((iy % period) + period) % period;
        return static_cast<float>(Hash(static_cast<std::uint32_t>(ix) * 73856093u ^ static_cast<std::uint32_t>(iy) * 19349663u ^ seed) & 0xFFFF) /
               65535.0f;
    };
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
}

float Fbm(float u, float v, std::uint32_t seed) {
    float sum = 0, amp = 0.5f;
    for (int o = 0, period = 4; o < 4; ++o, period *= 2, amp *= 0.5f)
        sum += amp * TiledNoise(u * static_cast<float>(period), v * static_cast<float>(period), period, seed + static_cast<std::uint32_t>(o));
    return sum / 0.9375f;
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Noise pictures read the same with the nearest texel (Point, the cheapest lookup); pictures with
// lines and edges (road markings, windows) keep Bilinear.
template <class F>
std::shared_ptr<Texture2D> Picture(const char* name, int w, int h, engine::FilterMode filter, F&& pixel) {
    auto tex = std::make_shared<Texture2D>(w, h, name);
    tex->filterMode = filter;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel(x, y, pixel((static_cast<float>(x) + 0.5f) / static_cast<float>(w), (static_cast<float>(y) + 0.5f) / static_cast<float>(h)));
    tex->Apply();
    return tex;
}

// Across the road (u): gravel shoulder, white edge line, two lanes, a dashed centre line. Along
// it (v): one tile is 12 m, the dash 6 m.
std::shared_ptr<Texture2D> Asphalt() {
    const float width = DrivingSceneMap::RoadWidth + 3.0f;
    return Picture("Asphalt", 256, 256, engine::FilterMode::Bilinear, [width](float u, float v) {
        float m = u * width;  // metres from the left edge
        float n = Fbm(u, v, 11);
        if (m < 1.5f || m > width - 1.5f) return Shade(Color{0.46f, 0.42f, 0.36f, 1}, 0.8f + 0.4f * n);  // gravel
        Color asphalt = Shade(Color{0.24f, 0.24f, 0.25f, 1}, 0.85f + 0.3f * n);
        if ((m > 1.8f && m < 2.0f) || (m > width - 2.0f && m < width - 1.8f)) return Color{0.88f, 0.88f, 0.86f, 1};
        if (std::fabs(m - width / 2) < 0.13f && v < 0.5f) return Color{0.95f, 0.85f, 0.35f, 1};
        return asphalt;
    });
}

std::shared_ptr<Texture2D> Grass() {
    return Picture("Grass", 256, 256, engine::FilterMode::Point, [](float u, float v) {
        float n = Fbm(u, v, 3), fine = TiledNoise(u * 64, v * 64, 64, 5);
        Color a{0.30f, 0.45f, 0.17f, 1}, b{0.42f, 0.52f, 0.22f, 1};
        Color c = Color::Lerp(a, b, n);
        return Shade(c, 0.85f + 0.25f * fine);
    });
}

std::shared_ptr<Texture2D> Concrete() {
    return Picture("Concrete", 128, 128, engine::FilterMode::Point, [](float u, float v) {
        float n = Fbm(u, v, 21);
        bool joint = std::fmod(u * 4.0f, 1.0f) < 0.02f || std::fmod(v * 4.0f, 1.0f) < 0.02f;
        return Shade(Color{0.66f, 0.65f, 0.62f, 1}, (joint ? 0.75f : 1.0f) * (0.9f + 0.2f * n));
    });
}

// Two by two windows (8 m across, two 3.5 m storeys); white walls, tinted by the material.
std::shared_ptr<Texture2D> Facade() {
    return Picture("Facade", 128, 128, engine::FilterMode::Bilinear, [](float u, float v) {
        float cu = std::fmod(u * 2.0f, 1.0f), cv = std::fmod(v * 2.0f, 1.0f);
        bool window = cu > 0.2f && cu < 0.8f && cv > 0.3f && cv < 0.8f;
        bool sill = cu > 0.16f && cu < 0.84f && cv > 0.26f && cv < 0.3f;
        if (window) {
            float glint = 0.8f + 0.4f * cv;
            return Color{0.20f * glint, 0.27f * glint, 0.36f * glint, 1};
        }
        if (sill) return Color{0.6f, 0.6f, 0.6f, 1};
        return Shade(Color::white(), 0.92f + 0.08f * Fbm(u, v, 31));
    });
}

std::shared_ptr<Texture2D> Corrugated() {
    return Picture("Corrugated", 64, 8, engine::FilterMode::Bilinear, [](float u, float) {
        float s = 0.5f + 0.5f * std::sin(u * 16.0f * 2.0f * engine::Mathf::PI);
        return Shade(Color::white(), 0.78f + 0.22f * s);
    });
}

std::shared_ptr<Texture2D> Bark() {
    return Picture("Bark", 32, 128, engine::FilterMode::Point, [](float u, float v) {
        float n = TiledNoise(u * 8, v * 32, 8, 41);
        return Shade(Color{0.45f, 0.32f, 0.2f, 1}, 0.7f + 0.45f * n);
    });
}

// ---- materials, made once and shared by every scene load ----

struct Looks {
    std::shared_ptr<Material> grass, road, plaza, roof, glass, steel, darkSteel, chrome, rubber, hub, headlight, taillight,
        wood, leaves, trunk, tank, containerBlue, containerOrange, reefer, sky;
    std::vector<std::shared_ptr<Material>> facades, cars;
    std::shared_ptr<engine::AudioClip> engineLoop;
};

std::shared_ptr<Material> Lit(const char* name, Color c, float gloss = 0.2f, std::shared_ptr<Texture2D> tex = nullptr) {
    auto m = Material::Create("Standard", name, c);
    m->SetFloat("_Glossiness", gloss);
    if (tex) m->SetMainTexture(std::move(tex));
    return m;
}

const Looks& TheLooks() {
    static const Looks looks = [] {
        Looks l;
        l.grass = Lit("Grass", Color::white(), 0.05f, Grass());
        l.road = Lit("Road", Color::white(), 0.1f, Asphalt());
        l.plaza = Lit("Plaza", Color::white(), 0.1f, Concrete());
        l.roof = Lit("Roof", {0.35f, 0.33f, 0.32f, 1}, 0.1f, Concrete());
        l.glass = Lit("Glass", {0.08f, 0.11f, 0.15f, 1}, 0.95f);
        l.steel = Lit("Steel", {0.55f, 0.57f, 0.6f, 1}, 0.5f);
        l.darkSteel = Lit("DarkSteel", {0.16f, 0.16f, 0.17f, 1}, 0.3f);
        l.chrome = Lit("Chrome", {0.8f, 0.82f, 0.85f, 1}, 0.9f);
        l.rubber = Lit("Rubber", {0.07f, 0.07f, 0.07f, 1}, 0.05f);
        l.hub = Lit("Hub", {0.7f, 0.7f, 0.72f, 1}, 0.6f);
        l.headlight = Material::Create("Unlit/Color", "Headlight", {1.0f, 0.97f, 0.85f, 1});
        l.taillight = Material::Create("Unlit/Color", "Taillight", {0.85f, 0.08f, 0.05f, 1});
        l.wood = Lit("Wood", {0.55f, 0.42f, 0.28f, 1}, 0.05f, Bark());
        l.leaves = Lit("Leaves", {0.16f, 0.34f, 0.14f, 1}, 0.05f);
        l.trunk = Lit("Trunk", {0.36f, 0.26f, 0.17f, 1}, 0.05f);
        l.tank = Lit("Tank", {0.78f, 0.8f, 0.82f, 1}, 0.85f);
        auto corrugated = Corrugated();
        l.containerBlue = Lit("ContainerBlue", {0.15f, 0.35f, 0.65f, 1}, 0.3f, corrugated);
        l.containerOrange = Lit("ContainerOrange", {0.85f, 0.42f, 0.12f, 1}, 0.3f, corrugated);
        l.reefer = Lit("Reefer", {0.93f, 0.93f, 0.92f, 1}, 0.4f, corrugated);
        auto facade = Facade();
        for (Color c : {Color{0.86f, 0.8f, 0.7f, 1}, Color{0.72f, 0.5f, 0.4f, 1}, Color{0.75f, 0.78f, 0.8f, 1},
                        Color{0.9f, 0.86f, 0.62f, 1}, Color{0.62f, 0.66f, 0.58f, 1}})
            l.facades.push_back(Lit("Facade", c, 0.15f, facade));
        for (Color c : {Color{0.7f, 0.1f, 0.1f, 1}, Color{0.1f, 0.2f, 0.6f, 1}, Color{0.85f, 0.85f, 0.85f, 1},
                        Color{0.15f, 0.15f, 0.15f, 1}, Color{0.2f, 0.5f, 0.25f, 1}})
            l.cars.push_back(Lit("Car", c, 0.7f));
        l.sky = Material::Create("Skybox/Procedural", "Sky");
        l.sky->SetFloat("_Exposure", 1.3f);
        l.sky->SetFloat("_SunSize", 0.04f);
        l.engineLoop = engine::AudioClip::EngineLoop("TruckEngine", 1.0f);
        return l;
    }();
    return looks;
}

// ---- meshes ----

const std::shared_ptr<Mesh>& UnitBox() {
    static const std::shared_ptr<Mesh> box = Mesh::Box(Vector3::one());
    return box;
}

const std::shared_ptr<Mesh>& UnitCylinder() {  // radius 0.5, height 1, along y
    static const std::shared_ptr<Mesh> cylinder = Mesh::Cylinder(0.5f, 1.0f, 16);
    return cylinder;
}

const std::shared_ptr<Mesh>& UnitSphere() {
    static const std::shared_ptr<Mesh> sphere = Mesh::Sphere(0.5f, 16, 10);
    return sphere;
}

// A cone of radius 0.5 and height 1 standing on y = 0.
std::shared_ptr<Mesh> Cone(int segments) {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    const float slope = 0.5f;  // radius over height
    for (int i = 0; i < segments; ++i) {
        float a0 = static_cast<float>(i) / static_cast<float>(segments) * 2 * engine::Mathf::PI;
        float a1 = static_cast<float>(i + 1) / static_cast<float>(segments) * 2 * engine::Mathf::PI;
        float am = (a0 + a1) / 2;
        Vector3 side = Vector3{std::sin(am), slope, std::cos(am)}.normalized();
        auto base = static_cast<std::uint32_t>(p.size());
        p.push_back({std::sin(a0) * 0.5f, 0, std::cos(a0) * 0.5f});
        p.push_back({0, 1, 0});
        p.push_back({std::sin(a1) * 0.5f, 0, std::cos(a1) * 0.5f});
        for (int k = 0; k < 3; ++k) n.push_back(side);
        uv.insert(uv.end(), {{0, 0}, {0.5f, 1}, {1, 0}});
        // Seen from outside the angle grows to the left: a1, apex, a0 is clockwise.
        t.insert(t.end(), {base + 2, base + 1, base});
    }
    auto mesh = std::make_shared<Mesh>("Cone");
    mesh->SetVertices(std::move(p));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(t));
    return mesh;
}

// A block with its walls' uvs in metres (one facade tile is 8 m by 7 m) and a flat roof:
// sub-mesh 0 the walls, 1 the roof. No floor.
std::shared_ptr<Mesh> BuildingMesh(Vector3 size) {
    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> walls, roof;
    const Vector3 h = size * 0.5f;
    struct Face { Vector3 normal, right; float width; };
    const Face faces[4] = {{{0, 0, -1}, {1, 0, 0}, size.x}, {{0, 0, 1}, {-1, 0, 0}, size.x},
                           {{1, 0, 0}, {0, 0, 1}, size.z}, {{-1, 0, 0}, {0, 0, -1}, size.z}};
    for (const Face& f : faces) {
        Vector3 centre{f.normal.x * h.x, 0, f.normal.z * h.z};
        Vector3 r = f.right * (f.width * 0.5f);
        auto base = static_cast<std::uint32_t>(p.size());
        p.insert(p.end(), {centre - r, centre - r + Vector3{0, size.y, 0}, centre + r + Vector3{0, size.y, 0}, centre + r});
        for (int k = 0; k < 4; ++k) n.push_back(f.normal);
        float uw = f.width / 8.0f, vh = size.y / 7.0f;
        uv.insert(uv.end(), {{0, 0}, {0, vh}, {uw, vh}, {uw, 0}});
        walls.insert(walls.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    auto base = static_cast<std::uint32_t>(p.size());
    p.insert(p.end(), {{-h.x, size.y, -h.z}, {-h.x, size.y, h.z}, {h.x, size.y, h.z}, {h.x, size.y, -h.z}});
    for (int k = 0; k < 4; ++k) n.push_back(Vector3::up());
    uv.insert(uv.end(), {{0, 0}, {0, size.z / 8}, {size.x / 8, size.z / 8}, {size.x / 8, 0}});
    roof.insert(roof.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    auto mesh = std::make_shared<Mesh>("Building");
    mesh->SetVertices(std::move(p));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(walls), 0);
    mesh->SetTriangles(std::move(roof), 1);
    return mesh;
}

// The road as a ribbon over its centre line at height y: mitred at every bend, u across
// (0 left, 1 right), v along in 12 m tiles.
void AddRoadRibbon(const std::vector<Vector3>& line, float width, float y, std::vector<Vector3>& p, std::vector<Vector3>& n,
                   std::vector<Vector2>& uv, std::vector<std::uint32_t>& t) {
    if (line.size() < 2) return;
    float along = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        Vector3 dirIn = i > 0 ? (line[i] - line[i - 1]).normalized() : (line[1] - line[0]).normalized();
        Vector3 dirOut = i + 1 < line.size() ? (line[i + 1] - line[i]).normalized() : dirIn;
        Vector3 dir = (dirIn + dirOut).normalized();
        Vector3 side{dir.z, 0, -dir.x};  // to the right of travel (left-handed, y up)
        float miter = 1.0f / std::max(0.3f, Vector3::Dot(side, Vector3{dirIn.z, 0, -dirIn.x}));
        if (i > 0) along += Vector3::Distance(line[i], line[i - 1]);
        Vector3 c{line[i].x, y, line[i].z};
        auto base = static_cast<std::uint32_t>(p.size());
        p.push_back(c - side * (width * 0.5f * miter));
        p.push_back(c + side * (width * 0.5f * miter));
        n.push_back(Vector3::up());
        n.push_back(Vector3::up());
        uv.push_back({0, along / 12.0f});
        uv.push_back({1, along / 12.0f});
        if (i > 0) t.insert(t.end(), {base - 2, base, base + 1, base - 2, base + 1, base - 1});
    }
}

GameObject* MeshObject(engine::Scene& scene, const std::string& name, engine::Transform* parent, std::shared_ptr<Mesh> mesh,
                       std::vector<std::shared_ptr<Material>> materials, bool castShadows) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->sharedMaterials = std::move(materials);
    r->shadowCastingMode = castShadows ? engine::ShadowCastingMode::On : engine::ShadowCastingMode::Off;
    return go;
}

GameObject* Combined(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     const std::vector<MaterialPiece>& pieces, bool castShadows) {
    engine::CombinedMesh c = Mesh::CombineByMaterial(pieces);
    c.mesh->name = name;
    return MeshObject(scene, name, parent, c.mesh, c.materials, castShadows);
}

Matrix4x4 Part(Vector3 centre, Vector3 size, Quaternion rotation = Quaternion::identity()) {
    return Matrix4x4::TRS(centre, rotation, size);
}

// ---- the world ----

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
    go->AddComponent<engine::AudioListener>();
    go->AddComponent<ChaseCamera>();
    // Until a truck is chosen: over the first city, looking down its road.
    const Vector3 city = DrivingSceneMap::Cities().front().position;
    go->transform().SetPosition(city + Vector3{-40, 35, -60});
    go->transform().LookAt(city + Vector3{40, 0, 40});
}

void BuildGroundAndRoads(engine::Scene& scene) {
    const Looks& l = TheLooks();
    Vector3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (const auto& c : DrivingSceneMap::Cities()) {
        lo = {std::min(lo.x, c.position.x), 0, std::min(lo.z, c.position.z)};
        hi = {std::max(hi.x, c.position.x), 0, std::max(hi.z, c.position.z)};
    }
    const float margin = 3000.0f;
    const float w = hi.x - lo.x + 2 * margin, d = hi.z - lo.z + 2 * margin;
    GameObject* ground = MeshObject(scene, "Ground", nullptr, Mesh::Plane(w, d, 8, 8), {l.grass}, false);
    ground->transform().SetPosition({(lo.x + hi.x) / 2, 0, (lo.z + hi.z) / 2});
    // Its own copy: the ground's tiling is not the grass picture's business elsewhere.
    auto grass = std::make_shared<Material>(*l.grass);
    grass->SetMainTextureScale({w / 18.0f, d / 18.0f});
    ground->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(grass);

    std::vector<Vector3> p, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> t;
    for (const auto& road : DrivingSceneMap::Roads())
        AddRoadRibbon(road.points, DrivingSceneMap::RoadWidth + 3.0f, 0.08f, p, n, uv, t);
    auto mesh = std::make_shared<Mesh>("Roads");
    mesh->SetVertices(std::move(p));
    mesh->SetNormals(std::move(n));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(t));
    MeshObject(scene, "RoadSurfaces", nullptr, mesh, {l.road}, false);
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
        std::uint32_t state = Hash(static_cast<std::uint32_t>(std::lround(city->position().x * 7 + city->position().z * 13)));
        if (engine::Transform* buildings = city->Find("Buildings")) {
            for (engine::Transform* b : buildings->Children()) {
                auto* box = b->gameObject().GetComponent<engine::BoxCollider>();
                if (!box) continue;
                const auto& facade = l.facades[static_cast<std::size_t>(Rand01(state) * static_cast<float>(l.facades.size())) % l.facades.size()];
                Matrix4x4 at = engine::LocalToWorldMatrix(*b) * Matrix4x4::Translate(box->center - Vector3{0, box->size.y / 2, 0});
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
    auto trunk = Mesh::Cylinder(0.5f, 1.0f, 5);
    auto tree = Mesh::Combine({{trunk, -1, Part({0, 1.0f, 0}, {0.45f, 2.0f, 0.45f})}}, true);
    tree->SetSubMeshCount(2);
    {
        auto crowns = Mesh::Combine({{cone, -1, Part({0, 1.6f, 0}, {4.2f, 4.5f, 4.2f})},
                                     {cone, -1, Part({0, 3.8f, 0}, {3.2f, 3.8f, 3.2f})}},
                                    true);
        tree->Append(*crowns, -1, Matrix4x4::identity(), 1);
    }
    std::map<std::pair<int, int>, std::vector<MaterialPiece>> chunks;
    std::uint32_t state = 12345;
    Vector3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (const auto& c : DrivingSceneMap::Cities()) {
        lo = {std::min(lo.x, c.position.x), 0, std::min(lo.z, c.position.z)};
        hi = {std::max(hi.x, c.position.x), 0, std::max(hi.z, c.position.z)};
    }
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
            Matrix4x4 m = Matrix4x4::TRS(p, Quaternion::Euler(0, Rand01(state) * 360, 0), {s, s * (0.9f + Rand01(state) * 0.4f), s});
            chunks[{static_cast<int>(std::floor(p.x / 400)), static_cast<int>(std::floor(p.z / 400))}].push_back({tree, {l.trunk, l.leaves}, m});
        }
    }
    GameObject* root = scene.CreateGameObject("Trees");
    for (auto& [key, pieces] : chunks) Combined(scene, "Wood", &root->transform(), pieces, true);
}

void DressWorld(engine::Scene& scene) {
    BuildSkyAndSun(scene);
    BuildCamera(scene);
    BuildGroundAndRoads(scene);
    BuildCities(scene);
    BuildTrees(scene);
    VisualsCombine::CombineStaticMeshes(scene);
}

// ---- vehicles ----

// A wheel: a tyre along x (the axle) with a hub on each side; `width` across.
std::shared_ptr<Mesh> WheelMesh(float radius, float width) {
    const Quaternion axle = Quaternion::Euler(0, 0, 90);
    auto mesh = Mesh::Combine({{UnitCylinder(), -1, Part({}, {radius * 2, width, radius * 2}, axle)}}, true);
    mesh->SetSubMeshCount(2);
    auto hubs = Mesh::Combine({{UnitCylinder(), -1, Part({0, 0, 0}, {radius * 1.2f, width + 0.02f, radius * 1.2f}, axle)},
                               // Lugs, so the spin shows.
                               {UnitBox(), -1, Part({0, radius * 0.3f, 0}, {width + 0.05f, 0.08f, 0.08f})},
                               {UnitBox(), -1, Part({0, -radius * 0.3f, 0}, {width + 0.05f, 0.08f, 0.08f})},
                               {UnitBox(), -1, Part({0, 0, radius * 0.3f}, {width + 0.05f, 0.08f, 0.08f})},
                               {UnitBox(), -1, Part({0, 0, -radius * 0.3f}, {width + 0.05f, 0.08f, 0.08f})}},
                              true);
    mesh->Append(*hubs, -1, Matrix4x4::identity(), 1);
    return mesh;
}

engine::Transform* AddWheel(engine::Scene& scene, GameObject& owner, Vector3 at, const std::shared_ptr<Mesh>& mesh) {
    const Looks& l = TheLooks();
    GameObject* w = MeshObject(scene, "Wheel", &owner.transform(), mesh, {l.rubber, l.hub}, true);
    w->transform().SetLocalPosition(at);
    return &w->transform();
}

void DressTruck(GameObject& truck, int model) {
    engine::Scene& scene = truck.scene();
    const Looks& l = TheLooks();
    const auto& m = DrivingSceneTemplates::TruckModels()[static_cast<std::size_t>(model)];
    const auto shape = DrivingSceneTemplates::ShapeOf(m);
    std::shared_ptr<Material> paint = Lit("Paint", m.color, 0.6f);
    if (engine::Transform* p = truck.transform().Find("Paint"))
        if (auto* r = p->gameObject().GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial()) paint = r->sharedMaterial();
    const auto& box = UnitBox();
    const auto& cyl = UnitCylinder();
    const Quaternion along = Quaternion::Euler(90, 0, 0);  // a cylinder lying along z
    const float cabMid = (shape.cabBack + shape.cabFront) / 2, cabDepth = shape.cabFront - shape.cabBack;
    const float glassY = shape.cabTop - (m.cabOver ? 0.75f : 0.6f);
    const float face = shape.cabFront + 0.01f;  // the cab's front face
    std::vector<MaterialPiece> parts = {
        // The cab: windscreen and side windows, steps under the doors.
        {box, {l.glass}, Part({0, glassY, face}, {2.2f, 0.9f, 0.04f})},
        {box, {l.glass}, Part({1.26f, glassY, shape.cabFront - 0.6f}, {0.04f, 0.8f, 0.9f})},
        {box, {l.glass}, Part({-1.26f, glassY, shape.cabFront - 0.6f}, {0.04f, 0.8f, 0.9f})},
        {box, {l.darkSteel}, Part({1.27f, 1.05f, shape.cabFront - 0.7f}, {0.06f, 0.25f, 0.6f})},
        {box, {l.darkSteel}, Part({-1.27f, 1.05f, shape.cabFront - 0.7f}, {0.06f, 0.25f, 0.6f})},
        // Sun visor over the windscreen.
        {box, {l.darkSteel}, Part({0, shape.cabTop - 0.1f, shape.cabFront + 0.08f}, {2.3f, 0.08f, 0.2f})},
        // Chassis, fuel tanks, the fifth wheel, mudguards, the rear lights.
        {box, {l.darkSteel}, Part({0, 0.95f, (shape.front - 0.3f + m.chassisRear) / 2}, {1.0f, 0.32f, shape.front - 0.3f - m.chassisRear})},
        {cyl, {l.chrome}, Part({0.85f, 0.75f, 0.2f}, {0.6f, 1.4f, 0.6f}, along)},
        {cyl, {l.chrome}, Part({-0.85f, 0.75f, 0.2f}, {0.6f, 1.4f, 0.6f}, along)},
        {cyl, {l.darkSteel}, Part(DrivingSceneTemplates::TruckFifthWheel + Vector3{0, -0.08f, 0}, {1.3f, 0.12f, 1.3f})},
        {box, {l.darkSteel}, Part({1.1f, 1.15f, -2.25f}, {0.5f, 0.05f, 2.4f})},
        {box, {l.darkSteel}, Part({-1.1f, 1.15f, -2.25f}, {0.5f, 0.05f, 2.4f})},
        {box, {l.taillight}, Part({0.95f, 1.0f, m.chassisRear + 0.05f}, {0.25f, 0.12f, 0.05f})},
        {box, {l.taillight}, Part({-0.95f, 1.0f, m.chassisRear + 0.05f}, {0.25f, 0.12f, 0.05f})},
    };
    // The front: grille, bumper and lamps on the cab's face (cab-over) or on the bonnet's nose.
    const float grilleTop = m.cabOver ? 2.25f : shape.cabFloor + 1.2f;
    parts.push_back({box, {l.darkSteel}, Part({0, (grilleTop + 1.25f) / 2, shape.front + 0.02f}, {m.cabOver ? 1.6f : 1.3f, grilleTop - 1.25f, 0.05f})});
    for (float y = 1.4f; y < grilleTop - 0.1f; y += 0.25f)
        parts.push_back({box, {l.chrome}, Part({0, y, shape.front + 0.045f}, {m.cabOver ? 1.4f : 1.1f, 0.05f, 0.02f})});
    parts.push_back({box, {l.darkSteel}, Part({0, 1.05f, shape.front + 0.08f}, {2.55f, 0.4f, 0.2f})});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({box, {l.headlight}, Part({side * (m.cabOver ? 0.95f : 0.85f), m.cabOver ? 1.35f : 1.55f, shape.front + 0.03f}, {0.42f, 0.2f, 0.05f})});
    if (!m.cabOver) {
        // The bonnet in the paint, sloping a little to its nose, with the wings over the wheels.
        parts.push_back({box, {paint}, Part({0, shape.cabFloor + 0.65f, shape.cabFront + m.hoodLength / 2}, {2.1f, 1.3f, m.hoodLength})});
        for (float side : {-1.0f, 1.0f})
            parts.push_back({box, {paint}, Part({side * 1.1f, 1.3f, shape.frontAxle}, {0.45f, 0.08f, 1.3f})});
    }
    // A sleeper's raised roof; a day cab's flat one.
    if (m.sleeper)
        parts.push_back({box, {paint}, Part({0, shape.cabTop + 0.25f, cabMid - 0.1f}, {2.3f, 0.5f, cabDepth - 0.4f})});
    // Mirrors: tall West Coast mirrors on arms, or compact ones on the doors.
    for (float side : {-1.0f, 1.0f}) {
        if (m.longMirrors) {
            parts.push_back({box, {l.chrome}, Part({side * 1.5f, glassY, shape.cabFront - 0.1f}, {0.04f, 0.04f, 0.04f})});
            parts.push_back({box, {l.darkSteel}, Part({side * 1.55f, glassY, shape.cabFront - 0.05f}, {0.1f, 0.8f, 0.22f})});
            parts.push_back({cyl, {l.chrome}, Part({side * 1.4f, glassY, shape.cabFront - 0.05f}, {0.04f, 0.3f, 0.04f}, Quaternion::Euler(0, 0, 90))});
        } else {
            parts.push_back({box, {l.darkSteel}, Part({side * 1.45f, glassY - 0.15f, shape.cabFront - 0.2f}, {0.08f, 0.45f, 0.2f})});
        }
    }
    // Exhaust stacks behind the cab, taller on a bonneted truck.
    const float stackTop = shape.cabTop + (m.cabOver ? 0.1f : 0.7f);
    for (int i = 0; i < m.exhausts; ++i) {
        const float x = m.exhausts == 1 ? 1.05f : (i == 0 ? -1.05f : 1.05f);
        parts.push_back({cyl, {l.chrome}, Part({x, (stackTop + 1.0f) / 2, shape.cabBack - 0.15f}, {0.18f, stackTop - 1.0f, 0.18f})});
    }
    // Marker lamps along the roof's front edge.
    for (int i = 0; i < m.roofLights; ++i) {
        const float x = m.roofLights == 1 ? 0.0f : -0.8f + 1.6f * static_cast<float>(i) / static_cast<float>(m.roofLights - 1);
        const float y = shape.cabTop + (m.sleeper ? 0.52f : 0.04f);
        parts.push_back({box, {l.headlight}, Part({x, y, shape.cabFront - (m.sleeper ? 0.35f : 0.05f)}, {0.14f, 0.08f, 0.1f})});
    }
    Combined(scene, "Body", &truck.transform(), parts, true);

    // Wheels where the axles put them; the physics moves them once the rig exists.
    auto* vehicle = truck.GetComponent<engine::VehicleController>();
    auto* wheels = truck.AddComponent<VehicleWheels>();
    if (vehicle) {
        const float radius = vehicle->settings.wheel.radius;
        auto single = WheelMesh(radius, 0.36f), twin = WheelMesh(radius, 0.62f);
        for (const auto& axle : vehicle->settings.axles)
            for (float side : {-1.0f, 1.0f})
                wheels->wheels.emplace_back(AddWheel(scene, truck, {side * axle.halfTrack, radius, axle.z}, axle.powered ? twin : single));

        // The engine's note, following its speed and load.
        auto* source = truck.AddComponent<engine::AudioSource>();
        source->clip = l.engineLoop;
        source->loop = true;
        source->playOnAwake = false;
        source->volume = 0;
        auto* sound = truck.AddComponent<engine::EngineSound>();
        sound->probe = [v = engine::Ref<engine::VehicleController>(vehicle)] {
            engine::EngineSound::State s;
            if (!v) return s;
            s.running = v->engineRunning();
            s.speed = std::fabs(v->speedKmh()) / std::max(v->settings.topSpeedKmh, 1.0f);
            s.load = v->engineLoad();
            return s;
        };
    }
}

std::shared_ptr<Material> TrailerPartMaterial(const std::string& part, JobsManagerTypes::TrailersTypes type, int index) {
    using T = JobsManagerTypes::TrailersTypes;
    const Looks& l = TheLooks();
    if (part == "Container") return type == T::ContainerLifter ? l.containerBlue : l.containerOrange;
    if (part == "Box") return l.reefer;
    if (part == "Tank") return l.tank;
    if (part == "Log") return l.wood;
    if (part == "Car") return l.cars[static_cast<std::size_t>(index) % l.cars.size()];
    if (part.rfind("Wall", 0) == 0 || part == "Headboard") return l.steel;
    return l.darkSteel;  // deck, chassis, frame, stakes, posts, cooling unit
}

void DressTrailer(GameObject& trailer, JobsManagerTypes::TrailersTypes type) {
    engine::Scene& scene = trailer.scene();
    const Looks& l = TheLooks();
    const Matrix4x4 toTrailer = engine::WorldToLocalMatrix(trailer.transform());
    std::vector<MaterialPiece> parts;
    int index = 0;
    for (engine::Transform* child : trailer.transform().Children()) {
        GameObject& go = child->gameObject();
        const Matrix4x4 local = toTrailer * engine::LocalToWorldMatrix(*child);
        if (auto* box = go.GetComponent<engine::BoxCollider>(); box && !box->isTrigger) {
            parts.push_back({UnitBox(), {TrailerPartMaterial(go.name, type, index++)}, local * Part(box->center, box->size)});
        } else if (auto* cap = go.GetComponent<engine::CapsuleCollider>(); cap && !cap->isTrigger) {
            auto material = TrailerPartMaterial(go.name, type, index++);
            const float r = cap->radius, body = std::max(cap->height - 2 * r, 0.0f);
            if (go.name == "Log") {  // sawn ends, not domes
                parts.push_back({UnitCylinder(), {material}, local * Part(cap->center, {2 * r, cap->height, 2 * r})});
            } else {
                parts.push_back({UnitCylinder(), {material}, local * Part(cap->center, {2 * r, body, 2 * r})});
                for (float end : {-0.5f, 0.5f})
                    parts.push_back({UnitSphere(), {material}, local * Part(cap->center + Vector3{0, end * body, 0}, {2 * r, 2 * r, 2 * r})});
            }
        }
    }
    auto* unit = trailer.GetComponent<engine::TrailerUnit>();
    const float deck = DrivingSceneTemplates::DeckUnderside;
    const auto& box = UnitBox();
    if (unit) {
        // Landing legs, the rear light bar and the under-run guard.
        const auto& s = unit->settings;
        for (float side : {-1.0f, 1.0f})
            parts.push_back({box, {l.steel}, Part({side * s.legsHalfTrack, deck / 2 + 0.1f, s.legsZ}, {0.12f, deck - 0.2f, 0.12f})});
        float rear = -6.8f;
        for (const auto& p : parts) rear = std::min(rear, p.transform.MultiplyPoint3x4({0, 0, -0.5f}).z);
        parts.push_back({box, {l.darkSteel}, Part({0, 0.55f, rear - 0.05f}, {2.3f, 0.12f, 0.1f})});
        for (float side : {-1.0f, 1.0f})
            parts.push_back({box, {l.taillight}, Part({side * 1.05f, deck - 0.1f, rear - 0.06f}, {0.3f, 0.12f, 0.04f})});
    }
    Combined(scene, "Body", &trailer.transform(), parts, true);

    auto* wheels = trailer.AddComponent<VehicleWheels>();
    if (unit) {
        const float radius = unit->settings.wheel.radius;
        auto twin = WheelMesh(radius, 0.6f);
        for (float z : unit->settings.axleZ)
            for (float side : {-1.0f, 1.0f})
                wheels->wheels.emplace_back(AddWheel(scene, trailer, {side * unit->settings.halfTrack, radius, z}, twin));
    }
}

}  // namespace

void InstallSceneVisuals() {
    DrivingSceneVisuals::World = [](engine::Scene& scene) { DressWorld(scene); };
    DrivingSceneVisuals::Truck = [](GameObject& truck, int model) { DressTruck(truck, model); };
    DrivingSceneVisuals::Trailer = [](GameObject& trailer, JobsManagerTypes::TrailersTypes type) { DressTrailer(trailer, type); };
}
