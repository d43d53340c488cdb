// Tilt steering from the accelerometer, and which controls show for each control type when the
// device has one.
#include <cmath>
#include <gtest/gtest.h>

#include "driving/OnScreenControls.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/vehicle/VehicleInputSettings.h"
#include "support/HeadlessScene.h"

namespace {

using engine::VehicleInputSettings;

class OnScreenControlsTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::Input::SetAccelerometer(true, {0, 9.81f, 0});
        buttons = Create("SteerButtons");
        wheel = Create("SteeringWheel");
        controls = Create("Controls")->AddComponent<DrivingControls>();
        tilt = controls->gameObject().AddComponent<TiltSteering>();
        tilt->SetEnabled(false);
        controls->SteerButtons = engine::Ref<engine::GameObject>(buttons);
        controls->SteeringWheel = engine::Ref<engine::GameObject>(wheel);
        controls->Tilt = engine::Ref<TiltSteering>(tilt);
    }
    void TearDown() override {
        engine::Input::SetAccelerometer(false);
        VehicleInputSettings::SetControllerType(0);
        VehicleInputSettings::ResetControls();
        HeadlessScene::TearDown();
    }
    // The reading (away from the ground) of a device held upright and turned `degrees`
    // clockwise like a wheel: the screen's x axis then points down to the right.
    static engine::Vector3 Turned(float degrees) {
        const float a = degrees * engine::Mathf::Deg2Rad;
        return {-9.81f * std::sin(a), 9.81f * std::cos(a), 0};
    }
    engine::GameObject *buttons = nullptr, *wheel = nullptr;
    DrivingControls* controls = nullptr;
    TiltSteering* tilt = nullptr;
};

TEST_F(OnScreenControlsTest, TiltSteersInProportionUpToFullLock) {
    struct Case {
        float degrees, steer;
    };
    for (const Case c : {Case{0, 0}, Case{15, 0.5f}, Case{-15, -0.5f}, Case{30, 1}, Case{60, 1}, Case{-80, -1}})
        EXPECT_NEAR(tilt->SteerFor(Turned(c.degrees)), c.steer, 1e-3f) << c.degrees;
    // Lying flat, or a reading that makes no sense, steers straight.
    EXPECT_NEAR(tilt->SteerFor({0, 0, 9.81f}), 0, 1e-6f);
    EXPECT_EQ(tilt->SteerFor({NAN, 1, 0}), 0);
}

TEST_F(OnScreenControlsTest, WithASensorTiltHidesTheButtonsAndDrivesTheSteering) {
    VehicleInputSettings::SetControllerType(1);
    Frames(1);
    EXPECT_FALSE(buttons->activeSelf());
    EXPECT_FALSE(wheel->activeSelf());
    EXPECT_FALSE(tilt->fallingBack());
    engine::Input::SetAccelerometer(true, Turned(-15));
    Frames(1);
    EXPECT_NEAR(VehicleInputSettings::Read().steer, -0.5f, 1e-3f);
    EXPECT_FALSE(log->ContainsSubstring("no accelerometer"));

    // Back to the buttons: tilt lets go of the steering.
    VehicleInputSettings::SetControllerType(0);
    Frames(1);
    EXPECT_TRUE(buttons->activeSelf());
    EXPECT_FALSE(tilt->enabled());
    EXPECT_EQ(VehicleInputSettings::tilt, 0);
}

}  // namespace
