/*
 * Gives the driving scene its day and night and the cab its controls. AddCabinAndClock fills the
 * day cycle's curves, collects street lamps, lit windows and truck lights into one night group,
 * hands that group to the cycle, and then lays out the clock, the power and doors buttons and the
 * radio on a canvas of their own. Lights and door hinges are made in any case; meshes and
 * materials are made when the visuals hook is set. The world and the trucks must exist first,
 * since cities, blocks and truck parts are found by name.
 */
#include "scenes/DrivingSceneCabin.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "driving/DayNightCycleManager.h"
#include "driving/DoorsController.h"
#include "driving/GameMusicRadio.h"
#include "driving/GameTimeManager.h"
#include "driving/PowerButton.h"
#include "driving/RadioLibrary.h"
#include "jobs/JobsManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneMap.h"
#include "scenes/DrivingSceneVisuals.h"
#include "scenes/MenuScene.h"
#include "scenes/VisualsMeshes.h"
#include "shell/MusicPlayer.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Quaternion;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector3;

namespace {

// Used for the lamps' point lights and for the tint of their pools, so the two match.
constexpr Color kLampColour{1.0f, 0.78f, 0.45f, 1};
constexpr Color kWindowColour{1.0f, 0.82f, 0.5f, 1};
constexpr Color kHudPanel{0.05f, 0.07f, 0.1f, 0.78f};
// Street lights stand this far from a city's centre along its roads, this far apart.
constexpr float kLitRadius = 340.0f;
constexpr float kLampSpacing = 42.0f;

// Night runs from 6:00 PM to 6:00 AM, both ends included.
TimeObjectManager NightGroup() {
    // The hours are on a twelve-hour clock with a period, and the range runs across midnight. The
    // object list starts empty; the builders below append to it.
    TimeObjectManager night;
    night.fromHour = 6;
    night.fromPeriod = "PM";
    night.toHour = 6;
    night.toPeriod = "AM";
    return night;
}

// What the lighting does over the day: the sun rises at six and sets at six; at night a faint
// bluish moon, a dim sky and a dark fog leave the road readable in the headlights.
void SetCurves(DayNightCycleManager& cycle) {
    // Curves are keyed in hours from 0 to 24, gradients in fractions of the day, hence the
    // divisions by 24. First and last keys hold the same value throughout, so nothing jumps at
    // midnight. One light serves as both sun and moon: its intensity rests at 0.16 at night
    // instead of falling to zero.
    cycle.sunIntensityCurve.keys = {{0, 0.16f},  {5.5f, 0.16f},  {6.5f, 0.45f},  {8, 0.95f}, {12, 1.05f},
                                    {16, 0.95f}, {17.5f, 0.45f}, {18.5f, 0.16f}, {24, 0.16f}};
    const Color moon{0.55f, 0.65f, 0.95f, 1}, dawn{1.0f, 0.62f, 0.38f, 1}, day{1.0f, 0.96f, 0.88f, 1};
    // Keys are fractions: 17.8 / 24 is about 0.742, or 17:48. They must stay in rising order, as
    // in the curves.
    cycle.sunColorGradient.keys = {{0, moon},         {5.6f / 24, moon},  {6.3f / 24, dawn},  {8.5f / 24, day},
                                   {16 / 24.0f, day}, {17.8f / 24, dawn}, {18.5f / 24, moon}, {1, moon}};
    // Degrees above the horizon: zero at 6 and 18, highest at noon, and below the horizon at
    // night.
    cycle.sunElevationCurve.keys = {{0, -55}, {6, 0}, {12, 58}, {18, 0}, {24, -55}};
    cycle.ambientIntensityCurve.keys = {{0, 0.7f},     {5.5f, 0.7f},  {7.5f, 1.0f},
                                        {16.5f, 1.0f}, {18.5f, 0.7f}, {24, 0.7f}};
    cycle.skyboxExposureCurve.keys = {{0, 0.2f},  {5.3f, 0.2f},  {6.5f, 0.75f}, {8, 1.3f},
                                      {17, 1.3f}, {18.5f, 0.6f}, {19.5f, 0.2f}, {24, 0.2f}};
    const Color fogDay{0.70f, 0.79f, 0.9f, 1}, fogDusk{0.72f, 0.6f, 0.52f, 1}, fogNight{0.035f, 0.045f, 0.08f, 1};
    cycle.fogColorGradient.keys = {{0, fogNight},          {5.4f / 24, fogNight}, {6.4f / 24, fogDusk},
                                   {8 / 24.0f, fogDay},    {17 / 24.0f, fogDay},  {18.2f / 24, fogDusk},
                                   {19.3f / 24, fogNight}, {1, fogNight}};
    // The fog closes in at night, from 1750 to 900, and moves over the hours around dawn and dusk.
    cycle.fogEndCurve.keys = {{0, 900}, {5.5f, 900}, {8, 1750}, {17, 1750}, {19.5f, 900}, {24, 900}};
}

// ---- looks, made only when the scene is drawn ----

bool Drawn() { return static_cast<bool>(DrivingSceneVisuals::World); }

// A round pool of light, bright in the middle and fading to nothing at the rim.
std::shared_ptr<engine::Texture2D> PoolTexture() {
    // Made on the first call and then shared by all the additive materials.
    static const std::shared_ptr<engine::Texture2D> tex = [] {
        auto t = std::make_shared<engine::Texture2D>(64, 64, "LightPool");
        t->filterMode = engine::FilterMode::Bilinear;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Pixel centres mapped to -1..1, which keeps the pool symmetric: column 0 gives
                // -0.984 and column 63 gives 0.984.
                const float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1,
                            dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Falls from 1 at the centre through 0.5 at r = 0.5 to 0 at the rim, with no slope
                // at either end. The test for r >= 1 is needed because the formula rises again
                // past the rim, and the corners lie at about r = 1.39.
                const float a = r >= 1 ? 0.0f : (1 - r) * (1 - r) * (1 + 2 * r);  // smooth to the rim
                t->SetPixel(x, y, {1, 1, 1, a});
            }
        t->Apply();
        return t;
    }();
    return tex;
}

struct NightLooks {
    std::shared_ptr<Material> pole, lamp, pool, window, headGlow, beam, tailGlow, tailPool;
};

// One set of materials for all cities and trucks, made on first use. Callers test Drawn() first,
// so a scene without visuals makes none.
const NightLooks& Looks() {
    static const NightLooks l = [] {
        NightLooks n;
        n.pole = Material::Create("Standard", "LampPost", {0.22f, 0.23f, 0.25f, 1});
        n.lamp = Material::Create("Unlit/Color", "LampLit", {1.0f, 0.9f, 0.7f, 1});
        // The texture is white with the falloff in its alpha, so the colour passed in sets the
        // tint and its alpha the strength.
        auto additive = [](const char* name, Color c) {
            auto m = Material::Create("Particles/Additive", name, c);
            m->SetMainTexture(PoolTexture());
            return m;
        };
        n.pool = additive("LampPool", {kLampColour.r, kLampColour.g, kLampColour.b, 0.55f});
        n.window = Material::Create("Unlit/Color", "LitWindow", kWindowColour);
        n.headGlow = additive("HeadlightGlow", {1.0f, 0.97f, 0.88f, 0.9f});
        n.beam = additive("HeadlightBeam", {1.0f, 0.95f, 0.82f, 0.6f});
        n.tailGlow = additive("TaillightGlow", {1.0f, 0.08f, 0.04f, 0.85f});
        n.tailPool = additive("TaillightPool", {0.9f, 0.05f, 0.03f, 0.35f});
        return n;
    }();
    return l;
}

using visuals::MeshObject;
using visuals::UnitBox;

// Stands upright, unlike the plane below, so window panes need no tilt.
const std::shared_ptr<Mesh>& UnitQuad() {
    static const std::shared_ptr<Mesh> m = Mesh::Quad(1, 1);
    return m;
}
// Lies flat in x and z: sizes go into those two scale components and y stays 1.
const std::shared_ptr<Mesh>& UnitPlane() {
    static const std::shared_ptr<Mesh> m = Mesh::Plane(1, 1);
    return m;
}

// One mesh of many boxes (or ground pools) with one material: a single draw.
GameObject* Batch(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                  const std::shared_ptr<Mesh>& unit, const std::vector<Matrix4x4>& at,
                  std::shared_ptr<Material> material) {
    // With nothing to draw there is no object, so callers that use the result must test for null.
    if (at.empty()) return nullptr;
    std::vector<engine::CombineInstance> pieces;
    pieces.reserve(at.size());
    // The matrices are in the parent's frame. The street light groups are left at the origin, so
    // world matrices serve there as they are; the truck lights convert theirs first.
    for (const Matrix4x4& m : at) pieces.push_back({unit, -1, m});
    std::shared_ptr<Mesh> mesh = Mesh::Combine(pieces, true);
    mesh->name = name;
    return MeshObject(scene, name, parent, mesh, {std::move(material)}, false);
}

// A transform's world pose as a matrix (the objects here are never scaled).
Matrix4x4 WorldMatrix(const engine::Transform& t) { return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()); }

// ---- street lights and windows ----

struct Post {
    // At road level; the pole is raised from here.
    Vector3 foot;
    Vector3 towardRoad;  // flat, unit
};

// Posts along every road near a city, on alternate sides, a little off the verge.
std::vector<Post> PostsNear(const DrivingSceneMap::City& city) {
    // Walks each road outwards from the city and drops a post at fixed distances along it,
    // whatever the lengths of its segments.
    std::vector<Post> posts;
    for (const DrivingSceneMap::Road& road : DrivingSceneMap::Roads()) {
        if (road.from != city.area && road.to != city.area) continue;
        std::vector<Vector3> line = road.points;
        // Turns the points round when the road ends at this city, so that distances below always
        // count from the city's end.
        if (road.to == city.area) line.assign(road.points.rbegin(), road.points.rend());
        // `walked` is the length of the segments already done and `nextAt` the distance of the
        // next post, both from the city's end. Posts fall at 25, 67, 109 and so on up to 319, so a
        // road has at most eight per city.
        float walked = 0, nextAt = 25.0f;
        int side = 1;
        for (std::size_t i = 1; i < line.size() && walked < kLitRadius; ++i) {
            const Vector3 a = line[i - 1], b = line[i];
            const float len = Vector3::Distance(a, b);
            // Two equal points would divide by zero; any direction will do, as such a segment has
            // no length to walk.
            const Vector3 dir = len > 0 ? (b - a) / len : Vector3::forward();
            // The direction turned a quarter to the right: heading along +z gives +x.
            const Vector3 across{dir.z, 0, -dir.x};
            // The distance carries over between segments, so bends do not disturb the spacing.
            // With segments of 50 and 40 m, the first takes the post at 25 and the second the one
            // at 67, 17 m into it.
            while (nextAt <= walked + len && nextAt < kLitRadius) {
                const Vector3 on = a + dir * (nextAt - walked);
                // 1.6 m outside the road's edge. The test below asks for more than 1.0 m, so
                // beside its own straight road a post passes with 0.6 m to spare.
                const Vector3 foot = on + across * (side * (DrivingSceneMap::RoadWidth / 2 + 1.6f));
                // Where roads meet, a post beside one road could stand on the next: leave it out.
                if (DrivingSceneMap::DistanceToRoad(foot) > DrivingSceneMap::RoadWidth / 2 + 1.0f)
                    posts.push_back({foot, across * static_cast<float>(-side)});
                // Side and distance move on even when a post was left out, so the gap stays open
                // and the others keep their places.
                side = -side;
                nextAt += kLampSpacing;
            }
            walked += len;
        }
    }
    return posts;
}

// The night group's objects for one city: its lamps (a point light each; heads and pools when
// drawn) and, when drawn, its lit windows. The posts themselves stand day and night.
void BuildCityLights(engine::Scene& scene, engine::Transform& parent, const DrivingSceneMap::City& city,
                     engine::Transform* buildings, TimeObjectManager& night) {
    const std::string name = JobsManager::GetAreaName(city.area);
    const std::vector<Post> posts = PostsNear(city);
    // Parent of the lights, heads and pools alike, so the night group switches the whole city's
    // lamps through this one object.
    GameObject* lamps = scene.CreateGameObject("Lamps " + name, &parent);
    night.targetObjects.emplace_back(lamps);
    // The foot is 1.6 m off the road and the arm reaches 2.2 m, so the head hangs about 0.6 m
    // inside the road's edge.
    const float height = 7.5f, reach = 2.2f;
    std::vector<Matrix4x4> poles, heads, pools;
    for (const Post& p : posts) {
        const Vector3 head = p.foot + p.towardRoad * reach + Vector3{0, height - 0.2f, 0};
        GameObject* lamp = scene.CreateGameObject("Lamp", &lamps->transform());
        lamp->transform().SetPosition(head);
        auto* light = lamp->AddComponent<engine::Light>();
        light->type = engine::LightType::Point;
        light->color = kLampColour;
        light->intensity = 1.3f;
        light->range = 16.0f;
        // Turns local z towards the road, so the z scale of the arm and the head is their length
        // along it.
        const Quaternion facing = Quaternion::LookRotation(p.towardRoad);
        poles.push_back(
            Matrix4x4::TRS(p.foot + Vector3{0, height / 2, 0}, Quaternion::identity(), {0.22f, height, 0.22f}));
        // Centred at half the reach and 2.4 m long, so the arm runs from 0.1 m behind the pole to
        // 0.1 m past the head's centre.
        poles.push_back(Matrix4x4::TRS(p.foot + p.towardRoad * (reach / 2) + Vector3{0, height, 0}, facing,
                                       {0.14f, 0.14f, reach + 0.2f}));
        heads.push_back(Matrix4x4::TRS(head, facing, {0.5f, 0.16f, 0.8f}));
        // Just above the ground, so the pool does not flicker against the road surface. The height
        // is absolute and assumes ground at zero.
        pools.push_back(Matrix4x4::TRS(Vector3{head.x, 0.06f, head.z}, facing, {15.0f, 1, 15.0f}));
    }
    if (!Drawn()) return;
    const NightLooks& l = Looks();
    // Placed under `parent` and not under the lamps, which keeps the posts out of the night group.
    // The result is null for a city without posts.
    if (GameObject* postsLook = Batch(scene, "Posts " + name, &parent, UnitBox(), poles, l.pole))
        postsLook->layer = DrivingSceneVisuals::DetailLayer;
    Batch(scene, "LampHeads", &lamps->transform(), UnitBox(), heads, l.lamp);
    Batch(scene, "LampPools", &lamps->transform(), UnitPlane(), pools, l.pool);

    // Lit windows on the blocks' walls: about a third of a grid of 1.6 x 1.4 m panes, 3.5 m floors.
    if (!buildings) return;
    std::vector<Matrix4x4> windows;
    // Fixed per city, so the same windows are lit in every run. The added 1 keeps an area numbered
    // zero from giving a zero seed.
    std::uint32_t seed = 977u * (static_cast<std::uint32_t>(city.area) + 1);
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int b = 0; b < buildings->childCount(); ++b) {
        engine::Transform* t = buildings->GetChild(b);
        auto* box = t->gameObject().GetComponent<engine::BoxCollider>();
        // The wall sizes come from the collider, so a child without a box has no walls to put
        // windows on.
        if (!box) continue;
        const Vector3 size = box->size;
        // Faces 0 and 1 are the walls at +z and -z, faces 2 and 3 those at +x and -x.
        for (int face = 0; face < 4; ++face) {
            const bool alongX = face < 2;
            // `width` runs along the wall and `out` is its distance from the block's centre, plus
            // 0.05 m so the panes do not flicker against the wall.
            const float width = alongX ? size.x : size.z, out = (alongX ? size.z : size.x) / 2 + 0.05f;
            const float sign = face % 2 == 0 ? 1.0f : -1.0f;
            // `y` is a pane's lower edge, and a row is made only if its top stays below the roof.
            // A 10 m block gets rows at 2.2 and 5.7; the next, at 9.2, would end at 10.6.
            for (float y = 2.2f; y + 1.4f < size.y; y += 3.5f)
                for (float u = -width / 2 + 2.0f; u + 1.0f < width / 2; u += 3.0f) {
                    // Draws one number per pane, lit or not, so the pattern depends on the sizes
                    // and order of the blocks.
                    if (next() % 3 != 0) continue;
                    const Vector3 local =
                        alongX ? Vector3{u + 0.8f, y + 0.7f, sign * out} : Vector3{sign * out, y + 0.7f, u + 0.8f};
                    // One face to the street (the quad faces along -z): a fraction of a box's triangles.
                    const Vector3 outward = alongX ? Vector3{0, 0, sign} : Vector3{sign, 0, 0};
                    // The local pose goes through the block's own matrix, so the panes follow its
                    // rotation. The look direction points into the wall because the quad's visible
                    // side is the opposite one.
                    windows.push_back(WorldMatrix(*t) * Matrix4x4::TRS(local, Quaternion::LookRotation(outward * -1.0f),
                                                                       {1.6f, 1.4f, 1}));
                }
        }
    }
    // Hung beside the lamps rather than under them, so it needs its own entry in the night group.
    GameObject* lit = Batch(scene, "Windows " + name, &parent, UnitQuad(), windows, l.window);
    if (lit) night.targetObjects.emplace_back(lit);
}

// ---- the trucks ----

engine::Transform* FindNamed(engine::Transform& root, std::string_view name) {
    // Depth first: each child is tested before its own children, and the first match wins. The
    // root itself is not tested, and no match gives null.
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* c = root.GetChild(i);
        if (c->gameObject().name == name) return c;
        if (engine::Transform* deeper = FindNamed(*c, name)) return deeper;
    }
    return nullptr;
}

// The model's own child `name`, or one placed at `local` on the truck.
engine::Transform& Anchor(engine::Scene& scene, engine::Transform& truck, const char* name, Vector3 local) {
    // `local` counts only when the model has no such child. A created anchor bears the name, so a
    // later search finds it.
    if (engine::Transform* own = FindNamed(truck, name)) return *own;
    GameObject* go = scene.CreateGameObject(name, &truck);
    go->transform().SetLocalPosition(local);
    return go->transform();
}

// A child of `anchor` posed at `local` in the truck's frame, whatever the anchor's own pose.
GameObject* OnTruck(engine::Scene& scene, engine::Transform& truck, engine::Transform& anchor, const char* name,
                    Vector3 local) {
    GameObject* go = scene.CreateGameObject(name, &anchor);
    // Sets the world pose after parenting, so the object sits at the truck-frame point and still
    // moves with the anchor.
    go->transform().SetPositionAndRotation(truck.TransformPoint(local), truck.rotation());
    return go;
}

// Builds head and tail lights as two groups and enters both in the night group; the lights and the
// glow meshes hang below them and switch with them.
void AddTruckLights(engine::Scene& scene, engine::Transform& truck, TimeObjectManager& night) {
    engine::Transform& head = Anchor(scene, truck, DrivingSceneCabin::Headlights, {0, 1.35f, 3.25f});
    engine::Transform& tail = Anchor(scene, truck, DrivingSceneCabin::TailLights, {0, 1.0f, -3.87f});
    GameObject* beams = OnTruck(scene, truck, head, "HeadlightBeams", {0, 1.35f, 3.3f});
    GameObject* glow = OnTruck(scene, truck, tail, "TailLightGlow", {0, 1.0f, -3.9f});
    night.targetObjects.emplace_back(beams);
    night.targetObjects.emplace_back(glow);

    // The road ahead lit by a lamp a little above and in front of the bumper.
    GameObject* ahead = OnTruck(scene, truck, beams->transform(), "BeamLight", {0, 2.0f, 9.0f});
    auto* light = ahead->AddComponent<engine::Light>();
    light->type = engine::LightType::Spot;
    light->color = {1.0f, 0.96f, 0.85f, 1};
    light->intensity = 1.6f;
    light->range = 22.0f;
    light->spotAngle = 50.0f;
    // Hung under the glow group, so it goes on and off with it.
    GameObject* behind = OnTruck(scene, truck, glow->transform(), "TailLight", {0, 1.0f, -4.5f});
    auto* red = behind->AddComponent<engine::Light>();
    red->type = engine::LightType::Point;
    red->color = {1.0f, 0.1f, 0.05f, 1};
    red->intensity = 0.6f;
    red->range = 5.0f;
    if (!Drawn()) return;

    const NightLooks& l = Looks();
    // Takes points from the truck's frame to the group's, so the numbers below can all be truck
    // coordinates. The beams group sits at (0, 1.35, 3.3), so (0.95, 1.35, 3.27) becomes (0.95, 0,
    // -0.03). This holds while the truck is unscaled.
    const Matrix4x4 toBeams = WorldMatrix(beams->transform()).inverse() * WorldMatrix(truck);
    const Matrix4x4 toGlow = WorldMatrix(glow->transform()).inverse() * WorldMatrix(truck);
    auto at = [](const Matrix4x4& frame, Vector3 p, Vector3 s) {
        return frame * Matrix4x4::TRS(p, Quaternion::identity(), s);
    };
    // The rightmost matrix acts first: it stands the flat plane upright before the other one puts
    // it at the lamp.
    Batch(scene, "Glow", &beams->transform(), UnitPlane(),
          {at(toBeams, {0.95f, 1.35f, 3.27f}, {0.9f, 1, 0.6f}) *
               Matrix4x4::TRS({}, Quaternion::Euler(-90, 0, 0), Vector3::one()),
           at(toBeams, {-0.95f, 1.35f, 3.27f}, {0.9f, 1, 0.6f}) *
               Matrix4x4::TRS({}, Quaternion::Euler(-90, 0, 0), Vector3::one())},
          l.headGlow);
    // Two pools on the road: a long one from z = 3 to 25 and a short one from 3.5 to 10.5. They
    // are additive, so the overlap is brighter near the truck, and the 0.01 m between them keeps
    // them from flickering.
    Batch(scene, "Beam", &beams->transform(), UnitPlane(),
          {at(toBeams, {0, 0.05f, 14.0f}, {11.0f, 1, 22.0f}), at(toBeams, {0, 0.06f, 7.0f}, {7.0f, 1, 7.0f})}, l.beam);
    Batch(scene, "Glow", &glow->transform(), UnitPlane(),
          {at(toGlow, {0.95f, 1.0f, -3.89f}, {0.5f, 1, 0.35f}) *
               Matrix4x4::TRS({}, Quaternion::Euler(90, 0, 0), Vector3::one()),
           at(toGlow, {-0.95f, 1.0f, -3.89f}, {0.5f, 1, 0.35f}) *
               Matrix4x4::TRS({}, Quaternion::Euler(90, 0, 0), Vector3::one())},
          l.tailGlow);
    // On the road behind the truck, from z = -3.5 to -6.5.
    Batch(scene, "Pool", &glow->transform(), UnitPlane(), {at(toGlow, {0, 0.05f, -5.0f}, {4.0f, 1, 3.0f})}, l.tailPool);
}

// The cab's doors, hinged at their front edge: the model's own, or panels in the cab's paint.
std::vector<engine::Ref<DoorsController>> AddDoors(engine::Scene& scene, engine::Transform& truck) {
    std::vector<engine::Ref<DoorsController>> doors;
    std::shared_ptr<Material> paint;
    // Stays empty when the model has no "Paint" child with a renderer. A created door then has its
    // hinge and controller but no panel.
    if (engine::Transform* p = FindNamed(truck, "Paint"))
        if (auto* r = p->gameObject().GetComponent<engine::MeshRenderer>()) paint = r->sharedMaterial();
    for (float side : {-1.0f, 1.0f}) {
        // BuildDoorsButton searches for the same two names, so they have to agree.
        const char* name = side < 0 ? "DoorLeft" : "DoorRight";
        engine::Transform* door = FindNamed(truck, name);
        if (!door) {
            GameObject* go = scene.CreateGameObject(name, &truck);
            // The object's origin is the hinge, since turning the object turns it about this
            // point.
            go->transform().SetLocalPosition({side * 1.27f, 1.25f, 3.05f});
            if (Drawn() && paint) {
                GameObject* panel = MeshObject(scene, "Panel", &go->transform(), UnitBox(), {paint}, false);
                // Moved back by half its 1.7 m length and up by half its 2.1 m height, so the
                // panel's front edge and bottom meet the hinge point.
                panel->transform().SetLocalPosition({side * 0.03f, 1.05f, -0.85f});
                panel->transform().SetLocalScale({0.06f, 2.1f, 1.7f});
            }
            door = &go->transform();
        }
        // Added to the model's own door and to a created one alike, so the doors button treats
        // both the same way.
        auto* controller = door->gameObject().AddComponent<DoorsController>();
        // Outwards: the left door turns its back edge to the left, the right one to the right.
        controller->openAngle = side < 0 ? 70.0f : -70.0f;
        controller->delay = 0.2f;
        controller->animationDuration = 0.8f;
        doors.emplace_back(controller);
    }
    return doors;
}

// ---- the HUD ----

engine::VehicleController* DrivenTruck() {
    // Asked anew at each click, so the buttons follow a change of truck. It can be null, and
    // callers must test it.
    JobsManager* manager = engine::FindObjectOfType<JobsManager>();
    return manager ? manager->TruckController() : nullptr;
}

void BuildPowerButton(engine::Transform& root) {
    // The glow: a halo behind the button, drawn first so the button sits on it.
    engine::Image* glow = UIFactory::CreateImage(root, "PowerGlow", engine::Sprite::RoundedRectangle("PowerGlow", 30),
                                                 UIPlace::At({0.5f, 0}, {0, 18}, {200, 134}));
    // The halo is larger than the button, 200 x 134 against 170 x 110, and must not catch the
    // pointer around it.
    glow->raycastTarget = false;
    engine::Button* button = menuui::LocalizedButton(root, DrivingSceneCabin::PowerButton, "engine",
                                                     UIPlace::At({0.5f, 0}, {0, 30}, {170, 110}));
    button->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::E;
    auto* power = button->gameObject().AddComponent<PowerButton>();
    power->glowLight = engine::Ref<engine::Image>(glow);
    // A green breath while the engine waits; steady red once it runs.
    power->BaseColor = {0.3f, 0.95f, 0.45f, 0.15f};
    // The same colour as the base with full alpha, so going between the two changes the strength
    // and not the hue.
    power->InterpolatingColor = {0.3f, 0.95f, 0.45f, 1.0f};
    button->onClick.AddPersistentListener([p = engine::Ref<PowerButton>(power)] {
        // Once the power is on, further clicks do nothing: this button starts the engine and does
        // not stop it.
        if (!p || !p->EngineOff) return;
        engine::VehicleController* truck = DrivenTruck();
        if (!truck) return;
        truck->StartEngine();
        // The button changes only if the engine really runs after the call; otherwise it keeps
        // waiting and can be pressed again.
        if (truck->engineRunning()) p->PowerOn();
    });
}

void BuildDoorsButton(engine::Transform& root) {
    engine::Button* button =
        menuui::LocalizedButton(root, "DoorsButton", "doors", UIPlace::At({0.5f, 0}, {-215, 40}, {200, 90}));
    button->gameObject().AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::O;
    button->onClick.AddPersistentListener([] {
        engine::VehicleController* truck = DrivenTruck();
        if (!truck) return;
        // Searches the driven truck alone, so the doors of the other models stay as they are. A
        // door that is not found is passed over and the other still moves.
        for (const char* name : {"DoorLeft", "DoorRight"})
            if (engine::Transform* t = FindNamed(truck->transform(), name))
                if (auto* door = t->gameObject().GetComponent<DoorsController>()) door->ToggleDoor();
    });
}

void BuildRadio(engine::Transform& root) {
    engine::Image* panel = UIFactory::CreatePanel(root, DrivingSceneCabin::RadioPanel,
                                                  UIPlace::At({0.5f, 0}, {420, 20}, {520, 130}), kHudPanel);
    engine::Transform& p = panel->transform();
    auto* radio = panel->gameObject().AddComponent<GameMusicRadio>();
    engine::Text* title = UIFactory::CreateText(p, "TrackTitle", "", 26, UIPlace::At({0.5f, 1}, {0, -8}, {500, 36}));
    engine::Text* position =
        UIFactory::CreateText(p, "Position", "00:00", 30, UIPlace::At({1, 0}, {-14, 18}, {110, 60}));
    // Captures the panel by reference, which is fine because the helper is used only inside this
    // function.
    auto button = [&p](const char* name, const char* label, float x) {
        return UIFactory::CreateButton(p, name, label, UIPlace::At({0, 0}, {x, 14}, {96, 66}));
    };
    engine::Button* previous = button("RadioPreviousButton", "<<", 14);
    engine::Button* play = button("RadioPlayButton", ">", 122);
    // Shares its place with the play button, so one of the two has to be hidden at any time.
    engine::Button* pause = button("RadioPauseButton", "||", 122);
    engine::Button* next = button("RadioNextButton", ">>", 230);
    // Nothing plays yet, so play is the one shown; the radio gets both objects below.
    pause->gameObject().SetActive(false);

    radio->DurationText = engine::Ref<engine::Text>(position);
    radio->TitleText = engine::Ref<engine::Text>(title);
    radio->PlayBtn = engine::Ref<GameObject>(&play->gameObject());
    radio->PauseBtn = engine::Ref<GameObject>(&pause->gameObject());
    // The player's music: <save dir>/music; no save directory (tests), the built-in tunes.
    const std::string saves = engine::Application::persistentDataPath();
    // An empty path stands for having no music folder.
    radio->library = std::make_shared<RadioLibrary>(saves.empty() ? std::filesystem::path()
                                                                  : std::filesystem::path(saves) / "music");
    // The menu's theme rests while the radio plays.
    radio->onPlayingChanged = [](bool playing) {
        // Looked up at each change, since the scene can run without a music player. With none,
        // `source` is null and the return below also protects the later use of `music`.
        auto* music = engine::FindObjectOfType<Pluginss::MusicPlayer>();
        engine::AudioSource* source = music ? music->BackgroundMusicPlayer() : nullptr;
        if (!source) return;
        // Pauses only what is playing, and resumes only what is paused while the music setting is
        // on. If the player turns music off in the meantime, the theme stays silent when the radio
        // stops.
        if (playing && source->isPlaying())
            source->Pause();
        else if (!playing && music->IsMusic() && source->isPaused())
            source->UnPause();
    };
    // Each button's listener copies this Ref and tests it, so a click after the radio is gone does
    // nothing.
    engine::Ref<GameMusicRadio> r(radio);
    previous->onClick.AddPersistentListener([r] {
        if (r) r->PlayPreviousTrack();
    });
    play->onClick.AddPersistentListener([r] {
        if (r) r->PlayCurrentTrack();
    });
    pause->onClick.AddPersistentListener([r] {
        if (r) r->PauseCurrentTrack();
    });
    next->onClick.AddPersistentListener([r] {
        if (r) r->PlayNextTrack();
    });
}

}  // namespace

void AddCabinAndClock(engine::Scene& scene, const std::vector<engine::Ref<engine::Transform>>& trucks) {
    GameObject* cycleObject = scene.CreateGameObject("DayNight");
    auto* cycle = cycleObject->AddComponent<DayNightCycleManager>();
    SetCurves(*cycle);
    // Takes the scene's current sun, so the render settings must have theirs before this runs.
    cycle->sunLight = engine::Ref<engine::Light>(engine::RenderSettings::sun());
    cycle->skyboxMaterial = engine::RenderSettings::skybox();
    // Collected locally over both loops below and moved into the cycle once it is complete.
    TimeObjectManager night = NightGroup();

    GameObject* streetLights = scene.CreateGameObject(DrivingSceneCabin::StreetLights);
    // Stays null when there is no "Cities" root; the lamps are still built, without windows.
    engine::Transform* cities = nullptr;
    for (engine::Transform* t : scene.RootTransforms())
        if (t->gameObject().name == "Cities") cities = t;
    for (const DrivingSceneMap::City& city : DrivingSceneMap::Cities()) {
        engine::Transform* buildings = nullptr;
        if (cities)
            if (engine::Transform* c = FindNamed(*cities, JobsManager::GetAreaName(city.area)))
                buildings = FindNamed(*c, "Buildings");
        // Lamps come from the road map and windows from the blocks, so null `buildings` costs just
        // the windows.
        BuildCityLights(scene, streetLights->transform(), city, buildings, night);
    }

    for (const auto& truck : trucks) {
        // An empty ref is skipped, so one missing truck does not keep the others from getting
        // lights and doors.
        if (!truck) continue;
        // The engine waits for the power button.
        if (auto* vehicle = truck->gameObject().GetComponent<engine::VehicleController>())
            vehicle->startEngineOnAwake = false;
        AddTruckLights(scene, *truck, night);
        AddDoors(scene, *truck);
    }
    // Must come after the loops: the move empties the local group, and anything added to it later
    // would not reach the cycle.
    cycle->timeObjectManagers.push_back(std::move(night));

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "CabinCanvas", 6);
    engine::Transform& root = canvas->transform();
    // Under the job panel, at the top centre.
    engine::Image* clockPanel =
        UIFactory::CreatePanel(root, "ClockPanel", UIPlace::At({0.5f, 1}, {0, -122}, {520, 58}), kHudPanel);
    engine::Text* clockText = UIFactory::CreateText(clockPanel->transform(), "ClockText", "", 34, UIPlace::Stretch(4));
    clockText->alignment = engine::TextAnchor::MiddleCenter;

    auto* clock = scene.CreateGameObject(DrivingSceneCabin::ClockObject)->AddComponent<GameTimeManager>();
    // Read once here, so the clock starts at the stored speed.
    clock->timeMultiplier = GameTimeManager::StoredMultiplier();
    clock->TimeUI = engine::Ref<engine::Text>(clockText);
    // Links the clock to the cycle made above, which is why the cycle has to exist first.
    clock->dayNightCycleManager = engine::Ref<DayNightCycleManager>(cycle);

    BuildPowerButton(root);
    BuildDoorsButton(root);
    BuildRadio(root);
}
