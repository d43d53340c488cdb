// The Rigidbody side shared by the truck and the trailer: attach, build, step listening, teleports.
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleBody.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

// Owns a VehicleBody the way the vehicle components do, and counts what its listener hears.
struct BodyOwner : Component, PhysicsWorld::StepListener {
    // Attaching in Awake makes rigidbody() usable as soon as AddComponent returns, and the tests
    // read it there before stepping the world.
    void Awake() override { body.Attach(*this, 1200.0f); }
    void OnDisable() override {
        // Clearing `built` along with the drop lets FixedUpdate build afresh if the owner is
        // enabled again, and keeps no pointer to a dropped body.
        body.Drop(*this);
        built = nullptr;
    }
    void FixedUpdate() override {
        // Build is retried on each fixed step until it yields a body. With the Rigidbody disabled
        // it returns null, so Listen is not reached and no steps are counted.
        if (built) return;
        built = body.Build(*this, 1500.0f, {0, 0.4f, 0.2f});
        if (built) body.Listen(*this);
    }
    void PrePhysicsStep(float) override {
        ++steps;
        // Taking the teleport also clears it: half a second covers many physics steps, yet one
        // SetPosition adds one to the count.
        if (body.TakeTeleport()) ++teleports;
    }
    VehicleBody body;
    btRigidBody* built = nullptr;
    int steps = 0, teleports = 0;
};

class VehicleBodyTest : public testsupport::HeadlessScene {};

TEST_F(VehicleBodyTest, BuildsOnceEnabledAndReportsEachTeleportOnce) {
    Create("Ground")->AddComponent<GroundPlane>();
    GameObject* go = Create("Cart");
    go->transform().SetPosition({0, 1, 0});
    go->AddComponent<BoxCollider>()->size = {2, 1, 4};
    auto* owner = go->AddComponent<BodyOwner>();
    Rigidbody* rb = owner->body.rigidbody();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(go->GetComponent<Rigidbody>(), rb);  // added, since the object had none

    Step(0.5f);
    ASSERT_NE(owner->built, nullptr);
    EXPECT_EQ(owner->body.world(), &PhysicsWorld::Of(scene()));
    EXPECT_FLOAT_EQ(rb->mass(), 1500.0f);
    EXPECT_EQ(owner->body.centerOfMass(), (Vector3{0, 0.4f, 0.2f}));
    EXPECT_GT(owner->steps, 0);
    // The SetPosition made before the body was built does not count as a teleport.
    EXPECT_EQ(owner->teleports, 0);

    go->transform().SetPosition({20, 1, 0});
    Step(0.5f);
    EXPECT_EQ(owner->teleports, 1);
    go->transform().SetPosition({-20, 1, 0});
    Step(0.5f);
    EXPECT_EQ(owner->teleports, 2);

    owner->SetEnabled(false);
    const int steps = owner->steps;
    Step(0.5f);
    EXPECT_EQ(owner->steps, steps);  // no longer listening
    EXPECT_EQ(owner->body.world(), nullptr);
}

TEST_F(VehicleBodyTest, NoBodyWhileTheRigidbodyIsDisabled) {
    GameObject* go = Create("Cart");
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>()->SetEnabled(false);
    auto* owner = go->AddComponent<BodyOwner>();
    EXPECT_EQ(owner->body.rigidbody(), go->GetComponent<Rigidbody>());  // the existing one is used
    Step(0.2f);
    EXPECT_EQ(owner->built, nullptr);
    EXPECT_EQ(owner->body.world(), nullptr);
    // Zero steps follow from the missing body, since listening starts after a successful Build.
    EXPECT_EQ(owner->steps, 0);
}

}  // namespace
