#pragma once
// Test fixture: flat ground, a three-axle tractor and a 20 t box trailer built the way the
// driving scene builds them, and a simple driver that holds a speed.
#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "support/HeadlessScene.h"

namespace testsupport {

class TruckScene : public HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        Create("Ground")->AddComponent<engine::GroundPlane>();
    }

    static engine::BoxCollider* Box(engine::GameObject* on, engine::Vector3 size, engine::Vector3 center) {
        auto* box = on->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->center = center;
        return box;
    }

    // A road slab as the driving scene lays them: a box a kilometre long, its top flush with the
    // ground, running along +z from `start`.
    engine::GameObject* Road(engine::Vector3 start, float length = 1100.0f, float headingDeg = 0) {
        engine::GameObject* go = Create("Road");
        const engine::Quaternion heading = engine::Quaternion::Euler(0, headingDeg, 0);
        go->transform().SetPositionAndRotation(start + heading * engine::Vector3{0, 0, length / 2}, heading);
        Box(go, {8.0f, 0.2f, length}, {0, -0.1f, 0});
        return go;
    }

    // Cab over the front axle, a low frame behind it that slides under a trailer's deck.
    engine::VehicleController* Truck(engine::Vector3 at, float headingDeg = 0) {
        engine::GameObject* go = Create("Truck");
        go->transform().SetPosition(at);
        go->transform().SetRotation(engine::Quaternion::Euler(0, headingDeg, 0));
        Box(go, {2.5f, 2.7f, 2.3f}, {0, 2.25f, 2.05f});
        Box(go, {1.0f, 0.4f, 6.8f}, {0, 0.9f, -0.2f});
        auto* truck = go->AddComponent<engine::VehicleController>();
        truck->playerInput = false;
        return truck;
    }

    // A box trailer whose kingpin stands over `kingpinAt`.
    engine::TrailerUnit* Trailer(engine::Vector3 kingpinAt, float headingDeg = 0) {
        engine::GameObject* go = Create("Trailer");
        const engine::Quaternion heading = engine::Quaternion::Euler(0, headingDeg, 0);
        go->transform().SetRotation(heading);
        go->transform().SetPosition(kingpinAt - heading * engine::Vector3{0, 0, 5.5f});
        Box(go, {2.5f, 2.75f, 13.6f}, {0, 2.625f, 0});
        return go->AddComponent<engine::TrailerUnit>();
    }

    // Where the truck's fifth wheel stands, for placing a trailer right on it.
    static engine::Vector3 FifthWheel(engine::VehicleController& truck) {
        return truck.transform().TransformPoint(truck.fifthWheel);
    }

    // Throttle and brake that hold `kmh`.
    void HoldSpeed(engine::VehicleController& truck, float kmh, float steer) {
        const float error = kmh - truck.speedKmh();
        speedIntegral = std::clamp(speedIntegral + error / 60.0f, -50.0f, 50.0f);
        const float u = 0.15f * error + 0.02f * speedIntegral;
        truck.SetInput(std::clamp(u, 0.0f, 1.0f), std::clamp(-u, 0.0f, 1.0f), steer, false);
    }

    static float Tilt(const engine::Transform& t) {  // degrees between the object's up and the world's
        return engine::Vector3::Angle(t.up(), engine::Vector3::up());
    }

    float speedIntegral = 0;
};

}  // namespace testsupport
