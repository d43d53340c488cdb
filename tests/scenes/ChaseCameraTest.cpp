// The chase camera along a recorded drive with a tall trailer between close-set buildings: the
// player zooms, tilts down and orbits, and at no frame does the camera stand inside the truck,
// the trailer or a building. The views cycle with the camera key.
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/ChaseCamera.h"
#include "scenes/DrivingSceneTemplates.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Input;
using engine::Vector3;

class ChaseCameraTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        Input::Reset();
        scene().BeginDefer();
        Create("Ground")->AddComponent<engine::GroundPlane>();
        // A street of tall blocks a few metres off both sides of the road.
        for (float z = -60; z <= 260; z += 22)
            for (float side : {-1.0f, 1.0f}) {
                engine::GameObject* b = Create("Building");
                b->transform().SetPosition({side * 12.0f, 0, z});
                auto* box = b->AddComponent<engine::BoxCollider>();
                box->size = {10, 25, 16};
                box->center = {0, 12.5f, 0};
            }
        engine::GameObject* truckObject = DrivingSceneTemplates::BuildTruck(scene(), 0);
        truckObject->transform().SetPosition({0, 0, 0});
        vehicle = truckObject->GetComponent<engine::VehicleController>();
        vehicle->playerInput = false;
        trailerObject = DrivingSceneTemplates::TrailerPrefab(JobsManagerTypes::TrailersTypes::VehiclesLifter)
                            .InstantiateIn(scene());
        trailerObject->transform().SetPosition(
            Vector3{0, 0.1f, 0} + DrivingSceneTemplates::TruckFifthWheel -
            Vector3{0, DrivingSceneTemplates::TrailerKingpin.y, DrivingSceneTemplates::TrailerKingpin.z});
        engine::GameObject* cam = Create("Camera");
        camera = cam->AddComponent<ChaseCamera>();
        camera->target = engine::Ref<engine::Transform>(&truckObject->transform());
        scene().EndDefer();
        Step(1.0f);
        trailerObject->GetComponent<engine::TrailerUnit>()->Couple(*vehicle);
        ASSERT_TRUE(vehicle->trailer());
        for (engine::BoxCollider* b : engine::FindObjectsOfType<engine::BoxCollider>())
            if (!b->isTrigger) boxes.push_back(b);
        for (engine::CapsuleCollider* c : engine::FindObjectsOfType<engine::CapsuleCollider>())
            if (!c->isTrigger) capsules.push_back(c);
    }
    void TearDown() override {
        Input::Reset();
        HeadlessScene::TearDown();
    }

    // What the camera stands inside, if anything: every solid box and capsule, by its own shape.
    std::string Inside(Vector3 p) const {
        constexpr float near = 0.3f;
        for (engine::BoxCollider* b : boxes) {
            const Vector3 q = b->transform().InverseTransformPoint(p) - b->center;
            if (std::fabs(q.x) < b->size.x / 2 + near && std::fabs(q.y) < b->size.y / 2 + near &&
                std::fabs(q.z) < b->size.z / 2 + near)
                return b->gameObject().name;
        }
        for (engine::CapsuleCollider* c : capsules) {
            const Vector3 q = c->transform().InverseTransformPoint(p) - c->center;
            const float along = std::clamp(q.y, -c->height / 2 + c->radius, c->height / 2 - c->radius);
            if ((q - Vector3{0, along, 0}).magnitude() < c->radius + near) return c->gameObject().name;
        }
        return "";
    }

    // One frame of driving and of the player's mouse.
    void Frame(float throttle, float steer) {
        vehicle->SetInput(throttle, 0, steer, false);
        Frames(1);
        ++frame;
        const std::string in = Inside(camera->transform().position());
        if (!in.empty() && failures++ < 5) ADD_FAILURE() << "frame " << frame << ": camera inside " << in;
    }
    void Drag(Vector3 from, engine::Vector2 by, int frames) {
        Input::SetMousePosition({from.x, from.y});
        Input::SetMouseButton(0, true);
        for (int i = 1; i <= frames; ++i) {
            Input::SetMousePosition(engine::Vector2{from.x, from.y} + by * (static_cast<float>(i) / frames));
            Frame(0, 0);
        }
        Input::SetMouseButton(0, false);
        Frame(0, 0);
    }

    engine::VehicleController* vehicle = nullptr;
    engine::GameObject* trailerObject = nullptr;
    ChaseCamera* camera = nullptr;
    std::vector<engine::BoxCollider*> boxes;
    std::vector<engine::CapsuleCollider*> capsules;
    int frame = 0, failures = 0;
};

TEST_F(ChaseCameraTest, NeverInsideTheRigOrABuildingAlongARecordedDrive) {
    for (int i = 0; i < 8 * 60; ++i) Frame(0.6f, 0);                      // down the street
    for (int i = 0; i < 3 * 60; ++i) Frame(0.3f, i < 90 ? 0.5f : -0.5f);  // a weave
    for (int i = 0; i < 3 * 60; ++i) Frame(0, 0);                         // rolling to a stop
    for (int i = 0; i < 10; ++i) {                                        // zoom all the way in
        Input::AddScroll({0, 3});
        Frame(0, 0);
    }
    Drag({900, 500, 0}, {0, 400}, 30);  // tilt down to the road
    Drag({900, 500, 0}, {500, 0}, 40);  // round to the side, towards the blocks
    for (int i = 0; i < 10; ++i) {      // and zoom right out into them
        Input::AddScroll({0, -3});
        Frame(0, 0);
    }
    Drag({900, 500, 0}, {300, -200}, 40);  // further round, looking down the trailer
    for (int i = 0; i < 4 * 60; ++i) Frame(0, 0);
    // The orbit the player chose stays while the truck stands.
    const Vector3 toCamera = camera->transform().position() - vehicle->transform().position();
    EXPECT_LT(Vector3::Dot(toCamera.normalized(), vehicle->transform().forward() * -1.0f), 0.9f);
    for (int i = 0; i < 6 * 60; ++i) Frame(0.5f, 0.3f);  // and drives off turning
    EXPECT_EQ(failures, 0);
}

TEST_F(ChaseCameraTest, CameraKeyCyclesChaseCabAndRearViews) {
    Frame(0, 0);
    EXPECT_EQ(camera->view(), ChaseCamera::View::Chase);
    const ChaseCamera::View expected[] = {ChaseCamera::View::Cab, ChaseCamera::View::Rear, ChaseCamera::View::Chase};
    for (ChaseCamera::View v : expected) {
        Input::SetKey(engine::KeyCode::C, true);
        Frames(1);
        Input::SetKey(engine::KeyCode::C, false);
        Frames(1);
        EXPECT_EQ(camera->view(), v);
        const Vector3 local = vehicle->transform().InverseTransformPoint(camera->transform().position());
        const Vector3 looking = vehicle->transform().InverseTransformDirection(camera->transform().forward());
        switch (v) {
            case ChaseCamera::View::Cab:  // in the driver's seat, facing ahead
                EXPECT_GT(local.z, 1.0f);
                EXPECT_GT(looking.z, 0.95f);
                break;
            case ChaseCamera::View::Rear:  // above the cab, looking back and down at the coupling
                EXPECT_GT(local.y, 3.6f);
                EXPECT_LT(looking.z, -0.5f);
                EXPECT_LT(looking.y, 0.0f);
                break;
            case ChaseCamera::View::Chase:  // behind
                EXPECT_LT(local.z, -5.0f);
                break;
        }
    }
}

}  // namespace
