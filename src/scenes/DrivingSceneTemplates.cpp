#include "scenes/DrivingSceneTemplates.h"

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

engine::BoxCollider* Box(engine::Scene& scene, engine::Transform& parent, const char* name, Vector3 size, Vector3 center) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = center;
    return box;
}

// A round load lying along the trailer (a capsule stands along its own y, so the object is
// tipped forward).
void Cylinder(engine::Scene& scene, engine::Transform& parent, const char* name, float radius, float length, Vector3 center) {
    GameObject* go = scene.CreateGameObject(name, &parent);
    go->transform().SetLocalPosition(center);
    go->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->radius = radius;
    capsule->height = length;
}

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
    pad->transform().SetLocalPosition({at.x, DST::RoadMarkingHeight + 0.02f, at.z});
    auto plate = [&](const char* name, Vector3 scale, Vector3 offset, engine::Color color) {
        GameObject* go = engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, name, &pad->transform());
        go->transform().SetLocalPosition(offset);
        go->transform().SetLocalScale(scale);
        go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Create("Transparent", std::string("CouplingZone") + name, color));
    };
    plate("Area", {DST::CouplingZoneSize.x + 0.4f, 0.02f, DST::CouplingZoneSize.z}, {}, {0.1f, 0.85f, 0.35f, 0.35f});
    plate("Line", {0.18f, 0.03f, DST::CouplingZoneSize.z + 6.0f}, {0, 0.01f, 3.0f}, {1.0f, 1.0f, 1.0f, 0.7f});
    plate("Stop", {DST::CouplingZoneSize.x + 0.4f, 0.03f, 0.15f}, {0, 0.01f, -DST::CouplingZoneCenter.z}, {1.0f, 1.0f, 1.0f, 0.8f});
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
    auto deck = [&](float thickness) { Box(s, t, "Deck", {2.5f, thickness, 13.6f}, {0, deckY + thickness / 2, 0}); };
    switch (type) {
    case T::ContainerLifter:  // a skeletal chassis carrying a 40 ft box
        Box(s, t, "Chassis", {1.2f, 0.3f, 13.6f}, {0, deckY + 0.15f, 0});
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
        for (float x : {-0.75f, 0.0f, 0.75f}) Cylinder(s, t, "Log", 0.36f, 13.0f, {x, deckY + 0.3f + 0.36f, 0});
        for (float x : {-0.38f, 0.38f}) Cylinder(s, t, "Log", 0.36f, 13.0f, {x, deckY + 0.3f + 1.05f, 0});
        return {21000, 2.0f};
    case T::VehiclesLifter:  // two decks of cars
        deck(0.25f);
        Box(s, t, "UpperDeck", {2.5f, 0.2f, 12.0f}, {0, deckY + 2.1f, -0.6f});
        for (float z : {-6.3f, 0.0f, 5.4f})
            for (float x : {-1.2f, 1.2f}) Box(s, t, "Post", {0.12f, 1.9f, 0.12f}, {x, deckY + 0.25f + 0.95f, z});
        for (float z : {-4.0f, 0.6f}) Box(s, t, "Car", {1.8f, 1.4f, 4.2f}, {0, deckY + 0.25f + 0.7f, z});
        for (float z : {-4.4f, 0.2f, 4.6f}) Box(s, t, "Car", {1.8f, 1.3f, 4.0f}, {0, deckY + 2.2f + 0.65f, z - 0.6f});
        return {15000, 2.1f};
    case T::Fridge:  // a tall insulated box with its cooling unit up front
        Box(s, t, "Box", {2.5f, 2.75f, 13.4f}, {0, deckY + 1.375f, -0.1f});
        Box(s, t, "CoolingUnit", {2.0f, 1.1f, 0.6f}, {0, deckY + 1.9f, 6.9f});
        return {18000, 2.2f};
    }
    return {18000, 2.0f};
}

}  // namespace

const std::vector<DrivingSceneTemplates::TruckModel>& DrivingSceneTemplates::TruckModels() {
    // Heavier trucks carry stronger engines; all share the cab-over layout and the fifth wheel.
    static const std::vector<TruckModel> models = {
        {"Hauler", 7800.0f, 300000.0f, 95.0f, {0.78f, 0.12f, 0.1f, 1}},
        {"Roadking", 8800.0f, 370000.0f, 105.0f, {0.12f, 0.32f, 0.72f, 1}},
        {"Titan", 10200.0f, 450000.0f, 110.0f, {0.95f, 0.78f, 0.1f, 1}},
    };
    return models;
}

GameObject* DrivingSceneTemplates::BuildTruck(engine::Scene& scene, int model, engine::Transform* parent) {
    const TruckModel& m = TruckModels().at(static_cast<std::size_t>(model));
    GameObject* go = scene.CreateGameObject("Truck " + m.name, parent);
    engine::Transform& t = go->transform();
    Box(scene, t, "Cab", {2.5f, 2.7f, 2.3f}, {0, 2.25f, 2.05f});
    Box(scene, t, "Frame", {1.0f, 0.4f, 6.8f}, {0, 0.9f, -0.2f});
    CouplingPoint(scene, t, "FifthWheel", TruckFifthWheel, CouplingPointSize);

    // The paint: the cab's mesh carries the model's colour.
    GameObject* paint = engine::CreatePrimitive(scene, engine::PrimitiveType::Cube, "Paint", &t);
    paint->transform().SetLocalPosition({0, 2.25f, 2.05f});
    paint->transform().SetLocalScale({2.5f, 2.7f, 2.3f});
    paint->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
        engine::Material::Create("Standard", "Truck " + m.name, m.color));

    auto* vehicle = go->AddComponent<engine::VehicleController>();
    vehicle->mass = m.mass;
    vehicle->fifthWheel = TruckFifthWheel;
    vehicle->settings.enginePower = m.enginePower;
    vehicle->settings.topSpeedKmh = m.topSpeedKmh;
    if (DrivingSceneVisuals::Truck) DrivingSceneVisuals::Truck(*go, model);
    return go;
}

engine::Prefab DrivingSceneTemplates::TrailerPrefab(TrailersTypes type) {
    const std::string name = "Trailer " + engine::EnumName(type);
    return engine::Prefab(name, [type, name](engine::Scene& scene, engine::Transform* parent) {
        GameObject* go = scene.CreateGameObject(name, parent);
        const TrailerShape shape = BuildTrailerBody(scene, go->transform(), type);
        GameObject* kingpin = CouplingPoint(scene, go->transform(), "Kingpin", TrailerKingpin, CouplingZoneSize, CouplingZoneCenter);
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
        volume->size = {1, MarkerSize.y / PadHeight, 1};
        volume->center = {0, (MarkerSize.y / 2 - PadY) / PadHeight, 0};
        gate->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Create("Transparent", "JobMarker", {1.0f, 0.8f, 0.1f, 0.6f}));
        auto* fader = gate->AddComponent<TriggerFader>();
        fader->NormalColor = {1.0f, 0.8f, 0.1f, 0.65f};
        fader->FadedColor = {1.0f, 0.8f, 0.1f, 0.15f};
        return go;
    });
}
