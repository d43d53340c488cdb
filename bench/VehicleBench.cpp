// One fixed step of the driving scene's physics: a coupled truck and trailer on a plane,
// cruising through a bend, with the scene's own frame loop around it.
#include <benchmark/benchmark.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"

using namespace engine;

namespace {

constexpr float Step = 1.0f / 60.0f;

// Called twice on one object, it stacks two colliders, which is how the truck gets a cab and a
// chassis.
void AddBox(GameObject* go, Vector3 size, Vector3 center) {
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->center = center;
}

void BM_CoupledRigFixedStep(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Engine& engine = Engine::Get();
    engine.Reset();
    Scene& scene = engine.ActiveScene();
    scene.CreateGameObject("Ground")->AddComponent<GroundPlane>();

    GameObject* truckObject = scene.CreateGameObject("Truck");
    // Cab over chassis: both boxes end at z = 3.2 in front (2.05 + 1.15 and -0.2 + 3.4), and the
    // chassis reaches back to z = -3.6.
    AddBox(truckObject, {2.5f, 2.7f, 2.3f}, {0, 2.25f, 2.05f});
    AddBox(truckObject, {1.0f, 0.4f, 6.8f}, {0, 0.9f, -0.2f});
    auto* truck = truckObject->AddComponent<VehicleController>();
    // The bench drives through SetInput, so player input is turned off.
    truck->playerInput = false;
    // Half a second for the truck to settle, since the trailer is placed from its pose afterwards.
    for (int i = 0; i < 30; ++i) engine.Frame(Step);

    GameObject* trailerObject = scene.CreateGameObject("Trailer");
    // The offset is added in world axes, which puts the trailer behind only because the truck has
    // not turned yet. The 13.6 long box then starts 1.3 ahead of the fifth wheel (6.8 - 5.5).
    trailerObject->transform().SetPosition(truckObject->transform().TransformPoint(truck->fifthWheel) +
                                           Vector3{0, 0.1f, -5.5f});
    AddBox(trailerObject, {2.5f, 2.75f, 13.6f}, {0, 2.625f, 0});
    auto* trailer = trailerObject->AddComponent<TrailerUnit>();
    // One more second with both bodies present before they are joined.
    for (int i = 0; i < 60; ++i) engine.Frame(Step);
    trailer->Couple(*truck);

    // Up to speed, then a gentle bend while measuring.
    for (int i = 0; i < 600; ++i) {
        // Ten simulated seconds, untimed.
        truck->SetInput(1, 0, 0, false);
        engine.Frame(Step);
    }
    for (auto _ : state) {
        truck->SetInput(0.6f, 0, 0.3f, false);
        engine.Frame(Step);
    }
    // Both counters describe the last frame only, and are read before Reset clears the scene.
    state.counters["kmh"] = truck->speedKmh();
    state.counters["hitch_mm"] = trailer->hitchError() * 1000.0f;
    engine.Reset();
}
BENCHMARK(BM_CoupledRigFixedStep)->Unit(benchmark::kMicrosecond);

}  // namespace
