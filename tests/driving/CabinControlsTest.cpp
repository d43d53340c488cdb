/*
 * Checks two time-driven cabin parts, the glow of the power button and the swing of a door. Each
 * test sets a component up in a headless scene, moves the clock on by steps and compares the
 * colour or angle with what that moment should show. The steps of a test add up, so changing one
 * shifts the moments that all later checks look at.
 */
#include <gtest/gtest.h>

#include "driving/DoorsController.h"
#include "driving/PowerButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Color;
using engine::Quaternion;

TEST(PowerButtonPulse, RisesForOneSecondAndFallsForTheNext) {
    struct Case {
        double t;
        // The pulse repeats every two seconds: 1001.75 leaves 1.75 after whole periods, and 2 -
        // 1.75 = 0.25 on the way down.
        float f;
    } cases[] = {{0, 0}, {0.25, 0.25f}, {1, 1}, {1.5, 0.5f}, {2, 0}, {3, 1}, {1001.75, 0.25f}};
    for (const Case& c : cases) EXPECT_NEAR(PowerButton::Pulse(c.t), c.f, 1e-5f) << c.t;
}

class CabinControlsTest : public testsupport::HeadlessScene {};

TEST_F(CabinControlsTest, TheGlowPulsesWhileTheEngineIsOffAndTurnsSteadyOnPowerOn) {
    engine::GameObject* go = Create("PowerButton");
    auto* glow = go->AddComponent<engine::Image>();
    // Starting from transparent black proves that the button wrote the white seen after the first
    // step.
    glow->color = Color{0, 0, 0, 0};
    auto* button = go->AddComponent<PowerButton>();
    button->glowLight = engine::Ref<engine::Image>(glow);
    Step(0.5f);
    EXPECT_EQ(glow->color, Color::white());  // both ends of the pulse are white by default

    button->BaseColor = {0, 0, 0, 0};
    button->InterpolatingColor = {1, 0.5f, 0, 1};
    Step(0.5f);  // about one second in: the top of the pulse
    EXPECT_NEAR(glow->color.r, 1.0f, 0.05f);
    EXPECT_NEAR(glow->color.g, 0.5f, 0.05f);
    EXPECT_NEAR(glow->color.a, 1.0f, 0.05f);

    button->PowerOn();
    // Without PowerOn the pulse would be at about 0.3 here, 1.7 seconds in, so the exact red shows
    // that it no longer runs.
    Step(0.7f);
    EXPECT_FALSE(button->EngineOff);
    EXPECT_EQ(glow->color, (Color{1, 0, 0, 1}));
}

class DoorTest : public testsupport::HeadlessScene {
protected:
    DoorsController* MakeDoor(float yaw) {
        engine::GameObject* go = Create("DoorLeft");
        go->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
        auto* door = go->AddComponent<DoorsController>();
        // The yaw is set before this frame runs, so the door starts up with it as its closed pose.
        Frames(1);
        return door;
    }
    static float Yaw(const DoorsController* door) { return door->transform().eulerAngles().y; }
};

TEST_F(DoorTest, OpeningWaitsTheDelayThenSwingsAndASecondCallDuringTheSwingDoesNothing) {
    DoorsController* door = MakeDoor(0);
    door->OpenDoor();
    // The default delay and the swing take one second each: nothing moves at 0.9 s, the door is
    // half-way at 1.5 s and at rest by 2.5 s.
    Step(0.9f);
    EXPECT_FALSE(door->animating());
    EXPECT_NEAR(Yaw(door), 0.0f, 1e-3f);
    Step(0.6f);  // half-way through the swing
    EXPECT_TRUE(door->animating());
    const float midway = Yaw(door);
    // The range is wide on purpose, so the check does not depend on how the swing is eased.
    EXPECT_GT(midway, 20.0f);
    EXPECT_LT(midway, 70.0f);
    door->OpenDoor();
    door->CloseDoor();
    Step(1.0f);
    EXPECT_FALSE(door->animating());
    EXPECT_NEAR(Yaw(door), 90.0f, 1e-2f);
    // Three seconds cover a full delay and swing, so a close remembered from the middle of the
    // swing would show by now.
    Step(3.0f);
    EXPECT_NEAR(Yaw(door), 90.0f, 1e-2f);  // no swing was queued
}

TEST_F(DoorTest, ClosingADoorWhoseClosedYawIsZeroSwingsAtOnce) {
    DoorsController* door = MakeDoor(0);
    door->openAngle = 60;
    door->delay = 0.5f;
    door->OpenDoor();
    Step(2.0f);
    ASSERT_NEAR(Yaw(door), 60.0f, 1e-2f);
    door->CloseDoor();
    // Two frames are far less than the delay of 0.5 s, so a door already moving has skipped it.
    Frames(2);
    EXPECT_TRUE(door->animating());
    Step(1.1f);
    EXPECT_NEAR(Yaw(door), 0.0f, 1e-2f);
}

TEST_F(DoorTest, AutoCloseCallsCloseFiveSecondsAfterOpening) {
    DoorsController* door = MakeDoor(30);  // a truck parked at a heading: both swings wait
    door->AutoClose = true;
    door->OpenDoor();
    Step(4.9f);
    EXPECT_NEAR(Yaw(door), 120.0f, 1e-2f);
    EXPECT_TRUE(door->isOpen());
    Step(0.2f);  // 5 s: the close begins with its delay
    // The door counts as closed once the close begins, not when the swing ends.
    EXPECT_FALSE(door->isOpen());
    Step(0.7f);  // the close's own delay
    EXPECT_NEAR(Yaw(door), 120.0f, 1e-2f);
    // The close starts at 5 s, waits until 6 s and ends at 7 s; this step reaches 7.2 s.
    Step(1.4f);
    EXPECT_NEAR(Yaw(door), 30.0f, 1e-2f);
}

TEST_F(DoorTest, ADoorSwingsFromItsClosedPoseOnATruckThatHasTurnedSinceTheStart) {
    engine::GameObject* truck = Create("Truck");
    engine::GameObject* go = Create("DoorRight", &truck->transform());
    auto* door = go->AddComponent<DoorsController>();
    door->openAngle = -70;
    Frames(1);
    truck->transform().SetRotation(Quaternion::Euler(0, 135, 0));  // driven round a bend
    door->OpenDoor();
    Step(2.5f);
    // The local rotation is compared, so the truck's heading drops out, and the angle between
    // rotations avoids the wrap from -70 to 290.
    EXPECT_NEAR(Quaternion::Angle(go->transform().localRotation(), Quaternion::Euler(0, -70, 0)), 0.0f, 0.1f);
    door->CloseDoor();
    // At 1.5 s a delayed close would still be swinging. This one is done because its closed yaw is
    // zero relative to the truck, whatever the truck's heading.
    Step(1.5f);
    EXPECT_NEAR(Quaternion::Angle(go->transform().localRotation(), Quaternion::identity()), 0.0f, 0.1f);
}

}  // namespace
