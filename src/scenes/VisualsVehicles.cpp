// The trucks' and trailers' looks: bodies, lights and wheels over the colliders the templates
// built, and the engine's sound.
#include "scenes/VisualsVehicles.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/VehicleWheels.h"
#include "scenes/VisualsMeshes.h"
#include "scenes/VisualsTextures.h"

using engine::GameObject;
using engine::Material;
using engine::MaterialPiece;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace visuals {

// Collects the truck's dressing as scaled boxes and cylinders in its own space, joins them in one
// "Body" under the truck, then adds wheels and the engine's sound. `model` indexes TruckModels()
// directly, so the caller must pass one in range. Without a VehicleController the truck still gets
// its body, but no wheels and no sound.
void DressTruck(GameObject& truck, int model) {
    engine::Scene& scene = truck.scene();
    const Looks& l = TheLooks();
    const auto& m = DrivingSceneTemplates::TruckModels()[static_cast<std::size_t>(model)];
    const auto shape = DrivingSceneTemplates::ShapeOf(m);
    // The model's colour is only the fallback. When the truck has a "Paint" child with a material,
    // the bonnet, wings and sleeper roof share that same material and so match it.
    std::shared_ptr<Material> paint = Lit("Paint", m.color, 0.6f);
    if (engine::Transform* p = truck.transform().Find("Paint"))
        if (auto* r = p->gameObject().GetComponent<engine::MeshRenderer>(); r && r->sharedMaterial())
            paint = r->sharedMaterial();
    // Unit shapes: the scale handed to Part is the finished size, width, height and depth for a
    // box, or diameter, length and diameter for a cylinder.
    const auto& box = UnitBox();
    const auto& cyl = UnitCylinder();
    const Quaternion along = Quaternion::Euler(90, 0, 0);  // a cylinder lying along z
    const float cabMid = (shape.cabBack + shape.cabFront) / 2, cabDepth = shape.cabFront - shape.cabBack;
    const float glassY = shape.cabTop - (m.cabOver ? 0.75f : 0.6f);
    // The 0.01 keeps surfaces from coinciding: the windscreen is 0.04 thick and centred here, so
    // it runs from 0.01 behind cabFront to 0.03 ahead of it.
    const float face = shape.cabFront + 0.01f;  // the cab's front face
    // Positions are piece centres, with y measured up from the ground and z forward. A piece given
    // by its two ends takes their mean as centre and their difference as length: the chassis runs
    // from chassisRear to 0.3 short of the front.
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
        {box,
         {l.darkSteel},
         Part({0, 0.95f, (shape.front - 0.3f + m.chassisRear) / 2}, {1.0f, 0.32f, shape.front - 0.3f - m.chassisRear})},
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
    // The grille's foot is fixed at y = 1.25. A cab-over's top of 2.25 gives a centre of 1.75 and
    // a height of 1.0.
    parts.push_back(
        {box,
         {l.darkSteel},
         Part({0, (grilleTop + 1.25f) / 2, shape.front + 0.02f}, {m.cabOver ? 1.6f : 1.3f, grilleTop - 1.25f, 0.05f})});
    // Bars every 0.25 from 1.4 up, ending 0.1 below the grille's top. Their front lies at front +
    // 0.055 and the grille's at front + 0.045, so they stand 0.01 proud and stay visible.
    for (float y = 1.4f; y < grilleTop - 0.1f; y += 0.25f)
        parts.push_back({box, {l.chrome}, Part({0, y, shape.front + 0.045f}, {m.cabOver ? 1.4f : 1.1f, 0.05f, 0.02f})});
    // The bumper spans y = 0.85 to 1.25, its top meeting the grille's foot; change one height and
    // the other has to follow.
    parts.push_back({box, {l.darkSteel}, Part({0, 1.05f, shape.front + 0.08f}, {2.55f, 0.4f, 0.2f})});
    for (float side : {-1.0f, 1.0f})
        parts.push_back({box,
                         {l.headlight},
                         Part({side * (m.cabOver ? 0.95f : 0.85f), m.cabOver ? 1.35f : 1.55f, shape.front + 0.03f},
                              {0.42f, 0.2f, 0.05f})});
    // The bonnet's box starts at cabFront and rises from cabFloor to cabFloor + 1.3, which leaves
    // 0.1 of paint above the grille's top at cabFloor + 1.2.
    if (!m.cabOver) {
        // The bonnet in the paint, sloping a little to its nose, with the wings over the wheels.
        parts.push_back(
            {box,
             {paint},
             Part({0, shape.cabFloor + 0.65f, shape.cabFront + m.hoodLength / 2}, {2.1f, 1.3f, m.hoodLength})});
        for (float side : {-1.0f, 1.0f})
            parts.push_back({box, {paint}, Part({side * 1.1f, 1.3f, shape.frontAxle}, {0.45f, 0.08f, 1.3f})});
    }
    // A sleeper's raised roof; a day cab's flat one.
    if (m.sleeper)
        parts.push_back({box, {paint}, Part({0, shape.cabTop + 0.25f, cabMid - 0.1f}, {2.3f, 0.5f, cabDepth - 0.4f})});
    // Mirrors: tall West Coast mirrors on arms, or compact ones on the doors.
    for (float side : {-1.0f, 1.0f}) {
        if (m.longMirrors) {
            parts.push_back(
                {box, {l.chrome}, Part({side * 1.5f, glassY, shape.cabFront - 0.1f}, {0.04f, 0.04f, 0.04f})});
            parts.push_back(
                {box, {l.darkSteel}, Part({side * 1.55f, glassY, shape.cabFront - 0.05f}, {0.1f, 0.8f, 0.22f})});
            // The arm is a cylinder turned to lie along x. At 0.3 long and centred on 1.4 it
            // reaches from 1.25, at the side window, to 1.55, the middle of the mirror.
            parts.push_back({cyl,
                             {l.chrome},
                             Part({side * 1.4f, glassY, shape.cabFront - 0.05f}, {0.04f, 0.3f, 0.04f},
                                  Quaternion::Euler(0, 0, 90))});
        } else {
            parts.push_back({box,
                             {l.darkSteel},
                             Part({side * 1.45f, glassY - 0.15f, shape.cabFront - 0.2f}, {0.08f, 0.45f, 0.2f})});
        }
    }
    // Exhaust stacks behind the cab, taller on a bonneted truck.
    const float stackTop = shape.cabTop + (m.cabOver ? 0.1f : 0.7f);
    for (int i = 0; i < m.exhausts; ++i) {
        // A single stack stands on the +x side; of two, the first goes to -x and the second to +x.
        // The formula has places for two only, so any further stack would land on the second.
        const float x = m.exhausts == 1 ? 1.05f : (i == 0 ? -1.05f : 1.05f);
        parts.push_back({cyl,
                         {l.chrome},
                         Part({x, (stackTop + 1.0f) / 2, shape.cabBack - 0.15f}, {0.18f, stackTop - 1.0f, 0.18f})});
    }
    // Marker lamps along the roof's front edge.
    for (int i = 0; i < m.roofLights; ++i) {
        // Spreads the lamps evenly from -0.8 to 0.8: five land on -0.8, -0.4, 0, 0.4 and 0.8. A
        // single lamp is handled apart because the spacing divides by roofLights - 1.
        const float x =
            m.roofLights == 1 ? 0.0f : -0.8f + 1.6f * static_cast<float>(i) / static_cast<float>(m.roofLights - 1);
        // On a flat roof the lamp's underside rests on cabTop, being 0.08 high and centred 0.04
        // above it. The sleeper's raised roof tops out at cabTop + 0.5 and begins 0.3 behind
        // cabFront, hence the other height and the larger setback below.
        const float y = shape.cabTop + (m.sleeper ? 0.52f : 0.04f);
        parts.push_back(
            {box, {l.headlight}, Part({x, y, shape.cabFront - (m.sleeper ? 0.35f : 0.05f)}, {0.14f, 0.08f, 0.1f})});
    }
    Combined(scene, "Body", &truck.transform(), parts, true);

    // Wheels where the axles put them; the physics moves them once the rig exists.
    auto* vehicle = truck.GetComponent<engine::VehicleController>();
    // Added even without a controller, and then its list stays empty. Otherwise the wheels are
    // listed axle by axle in the order of settings.axles, the -x side first.
    auto* wheels = truck.AddComponent<VehicleWheels>();
    if (vehicle) {
        // The radius is also the height of the wheel's centre, so the tread just touches y = 0.
        // Powered axles get the wider mesh, and wheels of the same kind share one mesh.
        const float radius = vehicle->settings.wheel.radius;
        auto single = WheelMesh(radius, 0.36f), twin = WheelMesh(radius, 0.62f);
        for (const auto& axle : vehicle->settings.axles)
            for (float side : {-1.0f, 1.0f})
                wheels->wheels.emplace_back(
                    AddWheel(scene, truck, {side * axle.halfTrack, radius, axle.z}, axle.powered ? twin : single));

        // The engine's note, following its speed and load.
        auto* source = truck.AddComponent<engine::AudioSource>();
        source->clip = l.engineLoop;
        source->loop = true;
        // With no start of its own and a volume of 0, a freshly dressed truck is silent until
        // something else plays the source and raises the volume.
        source->playOnAwake = false;
        source->volume = 0;
        auto* sound = truck.AddComponent<engine::EngineSound>();
        // The probe outlives this call, so it holds a Ref and tests it each time; once the vehicle
        // is gone it reports a default State.
        sound->probe = [v = engine::Ref<engine::VehicleController>(vehicle)] {
            engine::EngineSound::State s;
            if (!v) return s;
            s.running = v->engineRunning();
            // Speed as a share of top speed, reversing counted like driving forward: 45 km/h of 90
            // gives 0.5. The floor of 1 prevents a division by zero when no top speed is set.
            s.speed = std::fabs(v->speedKmh()) / std::max(v->settings.topSpeedKmh, 1.0f);
            s.load = v->engineLoad();
            return s;
        };
    }
}

namespace {

// Picks a material by the child object's name, so renaming a part in the templates changes its
// look without any error: unknown names fall through to dark steel. `type` matters only for
// "Container" and `index` only for "Car".
std::shared_ptr<Material> TrailerPartMaterial(const std::string& part, JobsManagerTypes::TrailersTypes type,
                                              int index) {
    using T = JobsManagerTypes::TrailersTypes;
    const Looks& l = TheLooks();
    if (part == "Container") return type == T::ContainerLifter ? l.containerBlue : l.containerOrange;
    if (part == "Box") return l.reefer;
    if (part == "Tank") return l.tank;
    if (part == "Log") return l.wood;
    // The modulo repeats the car materials when there are more parts than materials: with three of
    // them, index 4 takes number 1. The list must not be empty.
    if (part == "Car") return l.cars[static_cast<std::size_t>(index) % l.cars.size()];
    if (part.rfind("Wall", 0) == 0 || part == "Headboard") return l.steel;
    return l.darkSteel;  // deck, chassis, frame, stakes, posts, cooling unit
}

}  // namespace

// Builds the trailer's look from the solid colliders of its direct children, so what is seen
// matches what is hit. Triggers are left out, and deeper descendants are not searched. The rear
// fittings come after the cargo because their place depends on it.
void DressTrailer(GameObject& trailer, JobsManagerTypes::TrailersTypes type) {
    engine::Scene& scene = trailer.scene();
    const Looks& l = TheLooks();
    // Combined with a child's local-to-world matrix this gives child-to-trailer, so the pieces
    // come out the same wherever the trailer stands in the world.
    const Matrix4x4 toTrailer = engine::WorldToLocalMatrix(trailer.transform());
    std::vector<MaterialPiece> parts;
    int index = 0;
    for (engine::Transform* child : trailer.transform().Children()) {
        GameObject& go = child->gameObject();
        const Matrix4x4 local = toTrailer * engine::LocalToWorldMatrix(*child);
        // A solid box wins over a capsule on the same child. `index` advances only for children
        // that yield a part, and it counts every such part, not just cars.
        if (auto* box = go.GetComponent<engine::BoxCollider>(); box && !box->isTrigger) {
            parts.push_back(
                {UnitBox(), {TrailerPartMaterial(go.name, type, index++)}, local * Part(box->center, box->size)});
        } else if (auto* cap = go.GetComponent<engine::CapsuleCollider>(); cap && !cap->isTrigger) {
            auto material = TrailerPartMaterial(go.name, type, index++);
            // A capsule's height includes its domes: height 2 and radius 0.5 leave a body of 1
            // with spheres centred 0.5 above and below. The clamp covers capsules shorter than
            // their diameter. The pieces stand along the child's y axis, so a lying capsule needs
            // its child turned.
            const float r = cap->radius, body = std::max(cap->height - 2 * r, 0.0f);
            if (go.name == "Log") {  // sawn ends, not domes
                parts.push_back({UnitCylinder(), {material}, local * Part(cap->center, {2 * r, cap->height, 2 * r})});
            } else {
                parts.push_back({UnitCylinder(), {material}, local * Part(cap->center, {2 * r, body, 2 * r})});
                for (float end : {-0.5f, 0.5f})
                    parts.push_back({UnitSphere(),
                                     {material},
                                     local * Part(cap->center + Vector3{0, end * body, 0}, {2 * r, 2 * r, 2 * r})});
            }
        }
    }
    auto* unit = trailer.GetComponent<engine::TrailerUnit>();
    const float deck = DrivingSceneTemplates::DeckUnderside;
    const auto& box = UnitBox();
    if (unit) {
        // Landing legs, the rear light bar and the under-run guard.
        const auto& s = unit->settings;
        // Each leg runs from 0.2 above the ground up to the deck's underside.
        for (float side : {-1.0f, 1.0f})
            parts.push_back({box,
                             {l.steel},
                             Part({side * s.legsHalfTrack, deck / 2 + 0.1f, s.legsZ}, {0.12f, deck - 0.2f, 0.12f})});
        // Finds the rearmost back face, never ahead of -6.8, by taking the middle of each piece's
        // -z side into trailer space. If that gives -7.3, the guard is centred at -7.35 and its
        // front touches the face.
        float rear = -6.8f;
        for (const auto& p : parts) rear = std::min(rear, p.transform.MultiplyPoint3x4({0, 0, -0.5f}).z);
        parts.push_back({box, {l.darkSteel}, Part({0, 0.55f, rear - 0.05f}, {2.3f, 0.12f, 0.1f})});
        for (float side : {-1.0f, 1.0f})
            parts.push_back(
                {box, {l.taillight}, Part({side * 1.05f, deck - 0.1f, rear - 0.06f}, {0.3f, 0.12f, 0.04f})});
    }
    Combined(scene, "Body", &trailer.transform(), parts, true);

    auto* wheels = trailer.AddComponent<VehicleWheels>();
    if (unit) {
        // One pair of wheels per entry in axleZ, all sharing one twin-width mesh and standing on y
        // = 0 like the truck's.
        const float radius = unit->settings.wheel.radius;
        auto twin = WheelMesh(radius, 0.6f);
        for (float z : unit->settings.axleZ)
            for (float side : {-1.0f, 1.0f})
                wheels->wheels.emplace_back(
                    AddWheel(scene, trailer, {side * unit->settings.halfTrack, radius, z}, twin));
    }
}

}  // namespace visuals
