// Rigid bodies against the ground, and poses written by code.
#include <cmath>
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

// Puts a ground plane at y = 0 under each test. The base SetUp comes first because Create needs
// its scene.
class RigidbodyTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        Create("Ground")->AddComponent<GroundPlane>();
    }
    // The box is one metre on each side and centred on its transform, so a crate at rest on the
    // ground has y = 0.5.
    Rigidbody* Crate(Vector3 at, float mass = 100.0f) {
        GameObject* go = Create("Crate");
        go->transform().SetPosition(at);
        go->AddComponent<BoxCollider>()->size = {1, 1, 1};
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetMass(mass);
        return rb;
    }
};

TEST_F(RigidbodyTest, FallsAndRestsOnTheGround) {
    Rigidbody* rb = Crate({0, 5, 0});
    Step(0.5f);
    // Free fall: 0.5 * g * t^2 = 1.23 m after half a second.
    EXPECT_NEAR(rb->transform().position().y, 5.0f - 1.226f, 0.05f);
    // The 4.5 m fall takes about 0.96 s, so of the 3.5 s stepped in total about 2.5 s are left for
    // settling.
    Step(3.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(rb->velocity().magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, PlaneHoldsFarFromTheOrigin) {
    // Four kilometres out: a plane has no far edge where float precision runs out.
    Rigidbody* rb = Crate({4000, 2, -4000});
    Step(3.0f);
    EXPECT_NEAR(rb->transform().position().y, 0.5f, 0.02f);
}

// Has no ground plane, so only the heightfield can hold the crates up.
class HeightfieldTest : public testsupport::HeadlessScene {};

TEST_F(HeightfieldTest, BodiesRestOnTheSurfaceFarFromTheOrigin) {
    // A 2 km slope, 3 km out: each crate comes to rest where the sampled surface says.
    GameObject* terrain = Create("Terrain");
    terrain->transform().SetPosition({3000, 0, 3000});
    auto* field = terrain->AddComponent<HeightfieldCollider>();
    // 21 samples at 100 m spacing make 20 cells, or 2000 m, along each side.
    field->columns = 21;
    field->rows = 21;
    field->cellSize = 100;
    // Heights are stored row by row with the column running fastest. A sample is c metres high,
    // plus 0.5 m where r + c is odd: row 2, column 3 gives 3.5. The bumps make neighbouring cells
    // differ, so reading the wrong cell or swapping the axes shows up.
    for (int r = 0; r < 21; ++r)
        for (int c = 0; c < 21; ++c) field->heights.push_back(0.01f * c * 100.0f + ((r + c) % 2) * 0.5f);
    std::vector<std::pair<Rigidbody*, Vector3>> crates;
    for (Vector3 local : {Vector3{150, 0, 150}, Vector3{1730, 0, 420}, Vector3{1000, 0, 1990}}) {
        GameObject* go = Create("Crate");
        // The centre starts 1 m above the surface, which leaves a drop of about half a metre.
        go->transform().SetPosition(terrain->transform().position() + local +
                                    Vector3{0, field->SampleHeight(local.x, local.z) + 1.0f, 0});
        go->AddComponent<BoxCollider>();
        crates.push_back({go->AddComponent<Rigidbody>(), local});
    }
    Step(2.0f);
    for (auto& [rb, local] : crates) {
        // The surface is sampled where the crate ended up, not where it was dropped, since it may
        // shift a little on the slope. Taking 0.5 from its height gives the underside of the box.
        const Vector3 p = rb->transform().position() - terrain->transform().position();
        EXPECT_NEAR(p.y - 0.5f, field->SampleHeight(p.x, p.z), 0.03f) << local.x << "," << local.z;
    }
}

TEST_F(RigidbodyTest, CodeThatMovesTheTransformTeleportsTheBody) {
    Rigidbody* rb = Crate({0, 0.5f, 0});
    Step(0.5f);
    rb->transform().SetPosition({10, 0.5f, 3});
    rb->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    Step(0.2f);
    EXPECT_NEAR(rb->transform().position().x, 10.0f, 0.01f);
    EXPECT_NEAR(rb->transform().position().z, 3.0f, 0.01f);
    EXPECT_NEAR(rb->transform().eulerAngles().y, 90.0f, 0.5f);
    // Position and rotation were both written before the next step, and together they count as one
    // teleport. Placing the crate before its first step does not count.
    EXPECT_EQ(rb->teleportCount(), 1);
}

TEST_F(RigidbodyTest, VelocitySetBeforeTheFirstStepIsKept) {
    Rigidbody* rb = Crate({0, 0.5f, 0});
    // With gravity off the crate does not press on the ground, so friction does not slow it and 4
    // m/s for 1 s gives 4 m.
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 4});
    Step(1.0f);
    EXPECT_NEAR(rb->transform().position().z, 4.0f, 0.2f);
    rb->SetVelocity({});
    const float z = rb->transform().position().z;
    Step(0.5f);
    EXPECT_NEAR(rb->transform().position().z, z, 0.01f);
}

TEST_F(RigidbodyTest, ForcesAccelerateByMass) {
    Rigidbody* light = Crate({0, 0.5f, 0}, 10.0f);
    Rigidbody* heavy = Crate({5, 0.5f, 0}, 40.0f);
    for (Rigidbody* rb : {light, heavy}) {
        rb->SetUseGravity(false);
        // Lifts both crates clear of the ground, so that contact cannot hold them back.
        rb->transform().SetPosition(rb->transform().position() + Vector3{0, 2, 0});
    }
    // The force is added anew for each frame. Over 60 frames, or 1 s, 40 N brings 10 kg to 4 m/s
    // and 40 kg to 1 m/s.
    for (int i = 0; i < 60; ++i) {
        light->AddForce({0, 0, 40});
        heavy->AddForce({0, 0, 40});
        Frames(1);
    }
    EXPECT_NEAR(light->velocity().z, 4.0f, 0.1f);
    EXPECT_NEAR(heavy->velocity().z, 1.0f, 0.05f);
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushes) {
    GameObject* pusher = Create("Pusher");
    pusher->transform().SetPosition({-2, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    Rigidbody* crate = Crate({0, 0.5f, 0}, 50.0f);
    Step(0.5f);
    for (int i = 0; i < 120; ++i) {
        pusher->transform().SetPosition(pusher->transform().position() + Vector3{0.02f, 0, 0});
        Frames(1);
    }
    // 120 moves of 0.02 m from -2 end at 0.4. The pusher's front face is then at 0.9, so the
    // crate's centre should be near 1.4, well past the limit checked next.
    EXPECT_NEAR(pusher->transform().position().x, 0.4f, 1e-3f);
    EXPECT_GT(crate->transform().position().x, 1.0f);
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheColliders) {
    GameObject* go = Create("Body");
    auto* low = go->AddComponent<BoxCollider>();
    low->size = {2, 1, 2};
    low->center = {0, 0.5f, 0};
    auto* rb = go->AddComponent<Rigidbody>();
    Step(1.0f / 60.0f);
    EXPECT_NEAR(rb->centerOfMass().y, 0.5f, 1e-4f);
    // A value set by hand replaces the one worked out from the colliders, and must survive the
    // next step.
    rb->SetCenterOfMass({0, 0.2f, 0});
    Step(1.0f / 60.0f);
    EXPECT_NEAR(rb->worldCenterOfMass().y - go->transform().position().y, 0.2f, 1e-3f);
}

TEST_F(RigidbodyTest, CollisionImpulseIsReported) {
    Rigidbody* rb = Crate({0, 3, 0}, 100.0f);
    // Resting, the ground takes the crate's weight: m g dt, about 16 N s a step.
    const float resting = 100.0f * 9.81f / 60.0f;
    float landing = 0;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // Only steps above three times the resting impulse, about 49 N s, are summed. This keeps
        // the crate's plain weight out of the total while still catching a landing spread over
        // several steps.
        if (rb->lastCollisionImpulse() > 3 * resting) landing += rb->lastCollisionImpulse();
    }
    // Landing at sqrt(2 g 2.5) = 7 m/s takes about 700 N s off a 100 kg crate, over a step or two.
    EXPECT_GT(landing, 550.0f);
    EXPECT_LT(landing, 900.0f);
    Step(1.0f);
    EXPECT_NEAR(rb->lastCollisionImpulse(), resting, 0.3f * resting);
    ASSERT_NE(rb->lastCollisionCollider(), nullptr);
    EXPECT_EQ(rb->lastCollisionCollider()->gameObject().name, "Ground");
}

TEST_F(RigidbodyTest, RaycastHitsSolidsAndPassesTriggers) {
    GameObject* fog = Create("Fog");
    fog->transform().SetPosition({0, 2, 0});
    auto* trigger = fog->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // The trigger fills y from 1.5 to 2.5 in the ray's path. If it were hit, the distance would be
    // 7.5 instead of 10.
    trigger->size = {4, 1, 4};
    RaycastHit hit;
    ASSERT_TRUE(PhysicsWorld::Of(scene()).Raycast({0, 10, 0}, {0, -1, 0}, 20, &hit));
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    ASSERT_NE(hit.collider, nullptr);
    EXPECT_EQ(hit.collider->gameObject().name, "Ground");
}

}  // namespace
