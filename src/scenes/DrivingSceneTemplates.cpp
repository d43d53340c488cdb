/*
 * Builds the trucks, trailers and job marker in code, from a table of truck models and one case
 * per trailer type. BuildTruck turns a table row into a shape through ShapeOf, hangs colliders,
 * attachment points, paint, vehicle settings, garage record and hidden parts on one object, then
 * offers it to an optional visuals hook. TrailerPrefab and MarkerPrefab return prefabs whose
 * functions do the building later. Trucks and trailers place their coupling triggers from shared
 * constants, so moving one shifts where the rigs meet.
 */
#include "scenes/DrivingSceneTemplates.h"

#include "garage/PartsManager.h"
#include "garage/VehicleUpgrades.h"
#include "jobs/CouplingZone.h"
#include "jobs/TrailerAttachPoint.h"
#include "jobs/TriggerFader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitive.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneVisuals.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// The child stays at the parent's origin and the offset goes into the collider's centre, so
// `center` is in the parent's own frame.
engine::BoxCollider* Box(engine::Scene& scene, engine::Transform& parent, const char* name, Vector3 size,
                         Vector3 center) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    return box;
}

// A round load lying along the trailer (a capsule stands along its own y, so the object is
// tipped forward).
void Cylinder(engine::Scene& scene, engine::Transform& parent, const char* name, float radius, float length,
              Vector3 center) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(center);
    // The turn about x lays the capsule's y axis along the trailer's z, so `height` runs fore and
    // aft. A collider centre would turn with it, hence the position on the object.
    go->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = length;
}

// The object stands exactly at the coupling point while `center` shifts only its trigger box. The
// trailer uses this to set its zone back 0.9 m without moving the kingpin.
GameObject* CouplingPoint(engine::Scene& scene, engine::Transform& parent, const char* name, Vector3 at, Vector3 size,
                          Vector3 center = {}) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    box->isTrigger = true;
    go->AddComponent<TrailerAttachPoint>();
    return go;
}

// The zone drawn on the road under the kingpin: where the truck's fifth wheel goes. A thin
// translucent pad with a brighter strip along the centre line to back along.
void CouplingZonePad(engine::Scene& scene, engine::Transform& trailer, engine::Transform& kingpin) {
    using DST = DrivingSceneTemplates;
    GameObject* pad = scene.CreateGameObject("CouplingZonePad", &trailer);
    const Vector3 at = DST::TrailerKingpin + DST::CouplingZoneCenter;
    // Only x and z follow the zone: kingpin z 5.5 plus the centre's -0.9 gives 4.6, while y is
    // 0.09 + 0.02 = 0.11, just over the road.
    pad->transform().SetLocalPosition({at.x, DST::RoadMarkingHeight + 0.02f, at.z});
    auto plate = [&](const char* name, Vector3 scale, Vector3 offset, engine::Color color) {
        GameObject* go = engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, name, &pad->transform());
        go->transform().SetLocalPosition(offset);
        go->transform().SetLocalScale(scale);
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Create("Transparent", std::string("CouplingZone") + name, color));
    };
    plate("Area", {DST::CouplingZoneSize.x + 0.4f, 0.02f, DST::CouplingZoneSize.z}, {}, {0.1f, 0.85f, 0.35f, 0.35f});
    // The strip starts level with the area's rear edge and runs out past the nose: 8.8 m long and
    // centred 3 m forward, it spans -1.4 to 7.4 where the area spans -1.4 to 1.4.
    plate("Line", {0.18f, 0.03f, DST::CouplingZoneSize.z + 6.0f}, {0, 0.01f, 3.0f}, {1.0f, 1.0f, 1.0f, 0.7f});
    // Undoing the zone's offset brings this bar back under the kingpin: 4.6 + 0.9 = 5.5 in the
    // trailer's frame.
    plate("Stop", {DST::CouplingZoneSize.x + 0.4f, 0.03f, 0.15f}, {0, 0.01f, -DST::CouplingZoneCenter.z},
          {1.0f, 1.0f, 1.0f, 0.8f});
    auto* zone = trailer.gameObject().AddComponent<CouplingZone>();
    zone->Pad = engine::Ref<GameObject>(pad);
    zone->Point = engine::Ref<engine::Transform>(&kingpin);
}

struct TrailerShape {
    float mass;
    float centerOfMassY;
};

// Each type's body: what sits on the 13.6 m deck tells the types apart at a glance (and to the
// physics: a tanker rides low, a car carrier high).
TrailerShape BuildTrailerBody(engine::Scene& s, engine::Transform& t, JobsManagerTypes::TrailersTypes type) {
    using T = JobsManagerTypes::TrailersTypes;
    const float deckY = DrivingSceneTemplates::DeckUnderside;
    // Measured up from the underside, so a thicker deck grows upwards and the room for the truck's
    // frame stays the same. The 13.6 m length puts the nose at z 6.8, 1.3 m ahead of the kingpin.
    auto deck = [&](float thickness) { Box(s, t, "Deck", {2.5f, thickness, 13.6f}, {0, deckY + thickness / 2, 0}); };
    switch (type) {
        case T::ContainerLifter:  // a skeletal chassis carrying a 40 ft box
            Box(s, t, "Chassis", {1.2f, 0.3f, 13.6f}, {0, deckY + 0.15f, 0});
            // The chassis is 0.3 m thick, so adding that and half the box's 2.6 m height rests the
            // container on top of it.
            Box(s, t, "Container", {2.44f, 2.6f, 12.2f}, {0, deckY + 0.3f + 1.3f, -0.3f});
            return {22000, 2.2f};
        case T::Bed:  // a bare flatbed with a headboard
            deck(0.35f);
            Box(s, t, "Headboard", {2.5f, 1.2f, 0.15f}, {0, deckY + 0.35f + 0.6f, 6.7f});
            return {12000, 1.6f};
        case T::OpenBox:  // low walls, open top
            deck(0.3f);
            Box(s, t, "WallLeft", {0.1f, 1.6f, 13.6f}, {-1.2f, deckY + 0.3f + 0.8f, 0});
            Box(s, t, "WallRight", {0.1f, 1.6f, 13.6f}, {1.2f, deckY + 0.3f + 0.8f, 0});
            Box(s, t, "WallFront", {2.5f, 1.6f, 0.1f}, {0, deckY + 0.3f + 0.8f, 6.75f});
            Box(s, t, "WallBack", {2.5f, 1.6f, 0.1f}, {0, deckY + 0.3f + 0.8f, -6.75f});
            return {16000, 1.9f};
        case T::OilTank:  // a long round tank on a spine frame
            Box(s, t, "Frame", {1.2f, 0.3f, 13.0f}, {0, deckY + 0.15f, 0.3f});
            Cylinder(s, t, "Tank", 1.2f, 12.4f, {0, deckY + 0.3f + 1.2f, -0.3f});
            return {24000, 2.3f};
        case T::Logs:  // stakes and a stack of logs
            deck(0.3f);
            for (float z : {-6.0f, -2.0f, 2.0f, 6.0f})
                for (float x : {-1.2f, 1.2f}) Box(s, t, "Stake", {0.12f, 1.8f, 0.12f}, {x, deckY + 0.3f + 0.9f, z});
            // Three logs below, 0.75 m apart for a 0.72 m diameter, and two above in the gaps. The
            // upper row is 0.69 m higher, so neighbours across the rows are about 0.78 m apart and
            // no two logs overlap.
            for (float x : {-0.75f, 0.0f, 0.75f}) Cylinder(s, t, "Log", 0.36f, 13.0f, {x, deckY + 0.3f + 0.36f, 0});
            for (float x : {-0.38f, 0.38f}) Cylinder(s, t, "Log", 0.36f, 13.0f, {x, deckY + 0.3f + 1.05f, 0});
            return {21000, 2.0f};
        case T::VehiclesLifter:  // two decks of cars
            deck(0.25f);
            // The upper deck spans 2.0 to 2.2 m over the underside: the lower cars end at 1.65,
            // the posts at 2.15 inside the deck, and the upper cars stand on 2.2.
            Box(s, t, "UpperDeck", {2.5f, 0.2f, 12.0f}, {0, deckY + 2.1f, -0.6f});
            for (float z : {-6.3f, 0.0f, 5.4f})
                for (float x : {-1.2f, 1.2f}) Box(s, t, "Post", {0.12f, 1.9f, 0.12f}, {x, deckY + 0.25f + 0.95f, z});
            for (float z : {-4.0f, 0.6f}) Box(s, t, "Car", {1.8f, 1.4f, 4.2f}, {0, deckY + 0.25f + 0.7f, z});
            for (float z : {-4.4f, 0.2f, 4.6f})
                Box(s, t, "Car", {1.8f, 1.3f, 4.0f}, {0, deckY + 2.2f + 0.65f, z - 0.6f});
            return {15000, 2.1f};
        case T::Fridge:  // a tall insulated box with its cooling unit up front
            Box(s, t, "Box", {2.5f, 2.75f, 13.4f}, {0, deckY + 1.375f, -0.1f});
            // Begins flush with the box's front face at z 6.6 and reaches 7.2, which is 1.7 m
            // ahead of the kingpin. The closest cab back is 2.3 m ahead of its fifth wheel,
            // leaving 0.6 m when the two are in line.
            Box(s, t, "CoolingUnit", {2.0f, 1.1f, 0.6f}, {0, deckY + 1.9f, 6.9f});
            return {18000, 2.2f};
    }
    // Reached only by a value with no case above, since each case returns; such a trailer gets
    // mid-range figures but no body colliders.
    return {18000, 2.0f};
}

}  // namespace

// The table is built once, on the first call, and the reference stays good afterwards. Rows are
// filled by position, so a field added to or moved in TruckModel must be matched in each row. A
// row's place is the `model` number BuildTruck takes and also sets the garage Rank.
const std::vector<DrivingSceneTemplates::TruckModel>& DrivingSceneTemplates::TruckModels() {
    using C = UpgradeSystemTypes::Companies;
    using K = UpgradeSystemTypes::Classes;
    using P = PartKind;
    // In garage order, cheapest first. Heavier trucks carry stronger engines; every one keeps the
    // fifth wheel where the trailers expect it.
    static const std::vector<TruckModel> models = {
        {"Hauler",
         7800.0f,
         300000.0f,
         95.0f,
         {0.78f, 0.12f, 0.1f, 1},
         100.0f,
         C::Ford,
         0,
         K::C,
         true,
         0.0f,
         2.7f,
         false,
         -3.9f,
         3,
         1,
         0,
         false,
         {{P::RoofSpoiler, "Hauler Roof Spoiler", 900}, {P::BullBar, "Hauler Bull Bar", 1200}}},
        {"Roadking",
         8800.0f,
         370000.0f,
         105.0f,
         {0.12f, 0.32f, 0.72f, 1},
         130.0f,
         C::GMC,
         2500,
         K::B,
         false,
         1.9f,
         2.3f,
         true,
         -3.7f,
         3,
         2,
         3,
         true,
         {{P::AirHorns, "Roadking Air Horns", 1100},
          {P::LightBar, "Roadking Light Bar", 1400},
          {P::SideSkirts, "Roadking Side Skirts", 1600}}},
        {"Titan",
         10200.0f,
         450000.0f,
         110.0f,
         {0.95f, 0.78f, 0.1f, 1},
         160.0f,
         C::Nissan,
         4500,
         K::A,
         true,
         0.0f,
         3.0f,
         true,
         -4.4f,
         4,
         2,
         4,
         false,
         {{P::LightBar, "Titan Light Bar", 1500}, {P::RoofSpoiler, "Titan Roof Spoiler", 1300}}},
        {"Longhorn",
         9400.0f,
         420000.0f,
         115.0f,
         {0.13f, 0.42f, 0.24f, 1},
         170.0f,
         C::Toyota,
         7000,
         K::A,
         false,
         2.4f,
         2.2f,
         false,
         -3.8f,
         3,
         2,
         5,
         true,
         {{P::BullBar, "Longhorn Bull Bar", 1400}, {P::AirHorns, "Longhorn Air Horns", 1200}}},
        {"Swift",
         6900.0f,
         340000.0f,
         120.0f,
         {0.9f, 0.9f, 0.92f, 1},
         90.0f,
         C::Land_Rover,
         9500,
         K::S,
         true,
         0.0f,
         2.4f,
         false,
         -3.2f,
         2,
         1,
         2,
         false,
         {{P::SideSkirts, "Swift Side Skirts", 1500},
          {P::RoofSpoiler, "Swift Roof Spoiler", 1000},
          {P::LightBar, "Swift Light Bar", 1300}}},
    };
    return models;
}

// An out-of-range model throws from at(); a negative one does too, since the cast turns it into a
// very large index.
std::string DrivingSceneTemplates::TruckObjectName(int model) {
    return "Truck " + TruckModels().at(static_cast<std::size_t>(model)).name;
}

// Derives the body's lengths from a few model fields, so colliders, axles and cosmetic parts
// measure from one source. The Hauler (cab over, no sleeper, 2.7 high) gets a cab from z 0.9 to
// 3.2 with its roof at 3.6.
DrivingSceneTemplates::TruckShape DrivingSceneTemplates::ShapeOf(const TruckModel& m) {
    TruckShape s{};
    s.cabFloor = 0.9f;
    s.cabTop = s.cabFloor + m.cabHeight;
    if (m.cabOver) {
        // The cab sits over the front axle; a sleeper reaches further back.
        s.cabFront = 3.2f;
        s.cabBack = m.sleeper ? 0.5f : 0.9f;
        s.front = s.cabFront;
        s.frontAxle = 2.3f;
    } else {
        // Behind a bonnet; the back of the cab stays clear of a trailer's nose swinging round.
        s.cabBack = m.sleeper ? 0.2f : 0.5f;
        s.cabFront = 2.2f;
        // Roadking: a 1.9 m bonnet gives a front of 2.2 + 1.9 = 4.1, and so a front axle at 3.3.
        s.front = s.cabFront + m.hoodLength;
        s.frontAxle = s.front - 0.8f;
    }
    return s;
}

namespace {

// The front axle moves with the body shape; the rear ones are fixed around the fifth wheel at z
// -2.1, whatever the cab. Any count other than 2 or 3 gets the four-axle layout.
std::vector<engine::RaycastTruck::Axle> AxlesOf(const DrivingSceneTemplates::TruckModel& m, float frontAxle) {
    using Axle = engine::RaycastTruck::Axle;
    std::vector<Axle> axles{{frontAxle, 1.0f, true, false, 1.0f}};
    if (m.axles == 2) {
        axles.push_back({-2.25f, 0.95f, false, true, 1.8f});
    } else if (m.axles == 3) {
        axles.push_back({-1.6f, 0.95f, false, true, 1.4f});
        axles.push_back({-2.9f, 0.95f, false, true, 1.4f});
    } else {
        // A tridem: two driven axles either side of the fifth wheel and a trailing tag axle.
        axles.push_back({-1.3f, 0.95f, false, true, 1.2f});
        axles.push_back({-2.5f, 0.95f, false, true, 1.2f});
        axles.push_back({-3.7f, 0.95f, false, false, 1.2f});
    }
    return axles;
}

std::shared_ptr<engine::Material> PartMaterial(const std::string& name, engine::Color color) {
    return engine::Material::Create("Standard", name, color);
}

// A cosmetic part's objects: plain meshes, no colliders, so a part never changes how the truck
// drives or couples.
GameObject* BuildPart(engine::Scene& scene, GameObject& truck, const DrivingSceneTemplates::TruckModel& m,
                      const DrivingSceneTemplates::CosmeticPart& part, const std::shared_ptr<engine::Material>& paint) {
    using K = DrivingSceneTemplates::PartKind;
    using engine::PrimitiveType;
    const auto shape = DrivingSceneTemplates::ShapeOf(m);
    GameObject* go = scene.CreateGameObject("Part " + part.name, &truck.transform());
    engine::Transform& t = go->transform();
    // Function statics: the first part built creates these three materials, and later parts of
    // every truck share them.
    static const auto chrome = PartMaterial("PartChrome", {0.82f, 0.84f, 0.87f, 1});
    static const auto dark = PartMaterial("PartDark", {0.12f, 0.12f, 0.13f, 1});
    static const auto amber = engine::Material::Create("Unlit/Color", "PartAmber", {1.0f, 0.62f, 0.1f, 1});
    const float cabMid = (shape.cabBack + shape.cabFront) / 2;
    // One of the part's pieces, under `t`.
    auto piece = [&](PrimitiveType type, Vector3 at, Vector3 scale, const std::shared_ptr<engine::Material>& material,
                     engine::Quaternion rotation = engine::Quaternion::identity()) {
        DrivingSceneTemplates::PlacedPrimitive(scene, t, type, "Piece", at, scale, material, rotation);
    };
    switch (part.kind) {
        case K::RoofSpoiler:  // a deflector rising from the roof's front edge towards the trailer
            t.SetLocalPosition({0, shape.cabTop, cabMid});
            // Tilted by 22 degrees, the 1.7 m blade has its edges 0.32 m below and above its
            // centre at 0.35, so the low edge ends just over the roof.
            piece(PrimitiveType::Cube, {0, 0.35f, -0.15f}, {2.3f, 0.08f, 1.7f}, paint,
                  engine::Quaternion::Euler(-22, 0, 0));
            for (float x : {-1.1f, 1.1f}) piece(PrimitiveType::Cube, {x, 0.3f, -0.1f}, {0.08f, 0.6f, 1.4f}, paint);
            break;
        case K::LightBar:  // a bar of lamps on the front of the roof
            t.SetLocalPosition({0, shape.cabTop + 0.12f, shape.cabFront - 0.25f});
            piece(PrimitiveType::Cube, {0, 0, 0}, {2.2f, 0.12f, 0.18f}, dark);
            // Six lamps at 0.36 m steps from -0.9 end at +0.9, so the row is centred on the bar.
            for (int i = 0; i < 6; ++i)
                piece(PrimitiveType::Cube, {-0.9f + 0.36f * static_cast<float>(i), 0.1f, 0.02f}, {0.22f, 0.14f, 0.14f},
                      amber);
            break;
        case K::AirHorns:  // twin trumpets on the roof
            t.SetLocalPosition({0, shape.cabTop + 0.12f, cabMid});
            for (float x : {-0.45f, 0.45f})
                piece(PrimitiveType::Cylinder, {x, 0, 0}, {0.16f, 0.45f, 0.16f}, chrome,
                      engine::Quaternion::Euler(90, 0, 0));
            break;
        case K::BullBar:  // tubes across the front
            t.SetLocalPosition({0, 0, shape.front + 0.25f});
            for (float y : {0.9f, 1.35f})
                piece(PrimitiveType::Cylinder, {0, y, 0}, {0.1f, 1.2f, 0.1f}, chrome,
                      engine::Quaternion::Euler(0, 0, 90));
            for (float x : {-0.9f, 0.9f}) piece(PrimitiveType::Cylinder, {x, 1.1f, 0}, {0.1f, 0.35f, 0.1f}, chrome);
            break;
        case K::SideSkirts:  // fairings along the chassis between the axles
            // Centre and length both follow the cab so that the rear end stays at z -1.25 for any
            // model and the front end 0.15 m behind the cab. For the Swift, cabBack 0.9 gives
            // centre -0.25 and length 2.0: -1.25 to 0.75.
            t.SetLocalPosition({0, 0.75f, (shape.cabBack - 1.4f) / 2});
            for (float x : {-1.2f, 1.2f})
                piece(PrimitiveType::Cube, {x, 0, 0}, {0.06f, 0.55f, shape.cabBack + 1.1f}, paint);
            break;
    }
    // Where the garage camera looks from: `Focus` faces the part from a view point beside it.
    Vector3 view{-2.5f, 2.5f, 4.5f};
    if (part.kind == K::SideSkirts) view = {-5.0f, 1.2f, 1.0f};
    if (part.kind == K::BullBar) view = {-1.8f, 1.4f, 4.5f};
    GameObject* focus = scene.CreateGameObject("Focus", &t);
    // Only the direction is kept: `view` is the viewer's offset from the part, so its negative
    // looks back at the part, and the Focus object stays at the part's origin.
    focus->transform().SetLocalRotation(engine::Quaternion::LookRotation(view * -1.0f));
    go->SetActive(false);
    return go;
}

}  // namespace

// The steps build on one another: the shape sizes the colliders, paint and axles, the paint
// material goes on to the parts, and the record gives the parts their vehicle ID.
GameObject* DrivingSceneTemplates::BuildTruck(engine::Scene& scene, int model, engine::Transform* parent) {
    const TruckModel& m = TruckModels().at(static_cast<std::size_t>(model));
    const TruckShape shape = ShapeOf(m);
    GameObject* go = scene.CreateGameObject(TruckObjectName(model), parent);
    engine::Transform& t = go->transform();
    const Vector3 cabSize{2.5f, shape.cabTop - shape.cabFloor, shape.cabFront - shape.cabBack};
    const Vector3 cabCentre{0, (shape.cabTop + shape.cabFloor) / 2, (shape.cabFront + shape.cabBack) / 2};
    Box(scene, t, "Cab", cabSize, cabCentre);
    if (!m.cabOver)
        Box(scene, t, "Hood", {2.2f, 1.3f, m.hoodLength},
            {0, shape.cabFloor + 0.65f, shape.cabFront + m.hoodLength / 2});
    const float frameFront = shape.front - 0.3f;
    // The frame is 0.4 m high around y 0.9, so its top at 1.1 passes 0.15 m under a trailer's
    // deck. For the Hauler it runs from z 2.9 back to -3.9: length 6.8, centre -0.5.
    Box(scene, t, "Frame", {1.0f, 0.4f, frameFront - m.chassisRear}, {0, 0.9f, (frameFront + m.chassisRear) / 2});
    CouplingPoint(scene, t, "FifthWheel", TruckFifthWheel, CouplingPointSize);

    // Where later lights and doors attach: the lamps' centre at the front, each door's hinge side.
    scene.CreateGameObject("Headlights", &t)
        ->transform()
        .SetLocalPosition({0, m.cabOver ? 1.35f : 1.55f, shape.front + 0.02f});
    const float doorZ = m.cabOver ? shape.cabFront - 0.5f : shape.cabFront - 0.2f;
    scene.CreateGameObject("DoorLeft", &t)->transform().SetLocalPosition({-1.26f, shape.cabFloor + 1.0f, doorZ});
    scene.CreateGameObject("DoorRight", &t)->transform().SetLocalPosition({1.26f, shape.cabFloor + 1.0f, doorZ});

    // The paint: the cab's mesh carries the model's colour (the garage's paint shop changes it).
    GameObject* paintObject = engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, "Paint", &t);
    paintObject->transform().SetLocalPosition(cabCentre);
    // The mesh is scaled to the size the "Cab" box keeps in its collider, so paint and collider
    // cover the same space.
    paintObject->transform().SetLocalScale(cabSize);
    auto paint = engine::Material::Create("Standard", "Truck " + m.name, m.color);
    paintObject->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);

    auto* vehicle = go->AddComponent<engine::VehicleController>();
    vehicle->mass = m.mass;
    vehicle->fifthWheel = TruckFifthWheel;
    vehicle->settings.axles = AxlesOf(m, shape.frontAxle);
    vehicle->settings.enginePower = m.enginePower;
    vehicle->settings.topSpeedKmh = m.topSpeedKmh;
    vehicle->fuelTank.capacity = m.tankCapacity;
    vehicle->fuelTank.level = m.tankCapacity;

    auto* record = go->AddComponent<VehicleUpgrades>();
    record->CompanyName = m.company;
    record->ModelName = m.name;
    record->Price = m.price;
    record->VehicleClass = m.vehicleClass;
    record->wheelsDrive = UpgradeSystemTypes::WheelsDrive::RWD;
    // Counts from 1, where `model` counts from 0: the free Hauler is rank 1.
    record->Rank = model + 1;

    auto* parts = go->AddComponent<PartsManager>();
    parts->VehicleID = record->CarID();
    for (const CosmeticPart& part : m.parts) {
        PartsManager::Part entry;
        entry.PartName = part.name;
        // Taken before the push, so the index equals the part's place in the inventory: 0, 1, 2 in
        // table order.
        entry.Index = static_cast<int>(parts->PartsInventory.size());
        entry.PartPrice = part.price;
        entry.Objects.emplace_back(BuildPart(scene, *go, m, part, paint));
        parts->PartsInventory.push_back(std::move(entry));
    }
    // An optional hook, called last so it finds the record, parts and vehicle settings already in
    // place.
    if (DrivingSceneVisuals::Truck) DrivingSceneVisuals::Truck(*go, model);
    return go;
}

engine::Prefab DrivingSceneTemplates::TrailerPrefab(TrailersTypes type) {
    const std::string name = "Trailer " + engine::EnumName(type);
    // The lambda takes type and name by value because it runs after this function has returned.
    return engine::Prefab(name, [type, name](engine::Scene& scene, engine::Transform* parent) {
        GameObject* go = scene.CreateGameObject(name, parent);
        const TrailerShape shape = BuildTrailerBody(scene, go->transform(), type);
        // The zone spans z 3.2 to 6.0 and the truck's box reaches 0.5 m each way, so they touch
        // while the fifth wheel is between 6.5 and 2.7. A Hauler's cab back, 3.0 m ahead of its
        // fifth wheel, meets the nose at 6.8 - 3.0 = 3.8, still inside.
        GameObject* kingpin =
            CouplingPoint(scene, go->transform(), "Kingpin", TrailerKingpin, CouplingZoneSize, CouplingZoneCenter);
        CouplingZonePad(scene, go->transform(), kingpin->transform());
        auto* trailer = go->AddComponent<engine::TrailerUnit>();
        trailer->mass = shape.mass;
        trailer->centerOfMass = {0, shape.centerOfMassY, 0};
        trailer->kingpin = TrailerKingpin;
        if (DrivingSceneVisuals::Trailer) DrivingSceneVisuals::Trailer(*go, type);
        return go;
    });
}

engine::Prefab DrivingSceneTemplates::MarkerPrefab() {
    return engine::Prefab("JobMarker", [](engine::Scene& scene, engine::Transform* parent) {
        GameObject* go = scene.CreateGameObject("JobMarker", parent);
        // The gate: a pulsing pad on the road, the size of the marker's floor, whose trigger box
        // stands the marker's full height over it (the box scales with the pad, hence the
        // divided height). A pad rather than a translucent block: a camera inside a block sees
        // the whole world tinted, and the pick-up marker stands right where the chase camera
        // starts a job.
        constexpr float PadHeight = 0.06f, PadY = RoadMarkingHeight + PadHeight / 2;
        GameObject* gate = engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, "Gate", &go->transform());
        gate->transform().SetLocalPosition({0, PadY, 0});
        gate->transform().SetLocalScale({MarkerSize.x, PadHeight, MarkerSize.z});
        auto* volume = gate->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        // Sizes here are in the pad's scaled units: 4 / 0.06 = 66.7 becomes 4 m again once scaled,
        // and 1 becomes the pad's full 10 by 8 m.
        volume->size = {1, MarkerSize.y / PadHeight, 1};
        // Stands the box on the ground: (2 - 0.12) / 0.06 = 31.3 units is 1.88 m over the pad's
        // centre, giving a middle at y 2 and a span from 0 to 4.
        volume->center = {0, (MarkerSize.y / 2 - PadY) / PadHeight, 0};
        gate->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Create("Transparent", "JobMarker", {1.0f, 0.8f, 0.1f, 0.6f}));
        auto* fader = gate->AddComponent<TriggerFader>();
        // Both ends keep the same hue and differ only in alpha, so the pulse changes how solid the
        // pad looks and not its colour.
        fader->NormalColor = {1.0f, 0.8f, 0.1f, 0.65f};
        fader->FadedColor = {1.0f, 0.8f, 0.1f, 0.15f};
        return go;
    });
}

// The scale acts along the primitive's own axes, before the rotation: a bull bar tube of {0.1,
// 1.2, 0.1} turned 90 degrees about z has its 1.2 across the truck.
GameObject* DrivingSceneTemplates::PlacedPrimitive(engine::Scene& scene, engine::Transform& parent,
                                                   engine::PrimitiveType type, const std::string& name, Vector3 at,
                                                   Vector3 scale, const std::shared_ptr<engine::Material>& material,
                                                   engine::Quaternion rotation) {
    GameObject* piece = engine::CreatePrimitive(scene, type, name, &parent);
    piece->transform().SetLocalPosition(at);
    piece->transform().SetLocalRotation(rotation);
    piece->transform().SetLocalScale(scale);
    if (material) piece->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return piece;
}
