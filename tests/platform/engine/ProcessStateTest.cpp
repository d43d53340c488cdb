// Engine::Reset returns the state that outlives scenes, so no test or new game inherits the last
// one's settings.
#include <algorithm>
#include <gtest/gtest.h>

#include "platform/ads/AdOverlay.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ProcessState.h"
#include "platform/render/RenderSettings.h"
#include "platform/vehicle/VehicleInputSettings.h"

using namespace engine;

// Every setting is first moved away from the value expected after Reset, so one that Reset misses
// keeps its changed value and fails its check.
TEST(ProcessStateTest, EngineResetReturnsDeviceSettingsAndEveryRegisteredOwner) {
    // Besides the size, this leaves a resolution change waiting to be taken. Reset must drop it
    // too, or the next user of the process would pick up a change it never asked for.
    Screen::SetResolution(800, 600, true);
    Screen::SetSleepTimeout(Screen::NeverSleep);
    QualitySettings::SetQualityLevel(0);
    AudioListener::SetVolume(0.25f);
    RenderSettings::SetAmbientIntensity(0.1f);
    VehicleInputSettings::mobileController = MobileControllerType::SteeringWheel;
    AdOverlay::autoCloseHeadless = false;

    Engine::Get().Reset();

    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_FALSE(Screen::TakeResolutionChange());
    EXPECT_EQ(Screen::sleepTimeout(), Screen::SystemSetting);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 1.0f);
    EXPECT_EQ(VehicleInputSettings::mobileController, MobileControllerType::TouchButtons);
    EXPECT_TRUE(AdOverlay::autoCloseHeadless);
    // The owners are looked up by name, in no particular order, and further ones do not fail the
    // test. A new owner is therefore checked here once its name is added to the list.
    const auto owners = ProcessState::Owners();
    for (const char* owner : {"RenderSettings", "AudioListener", "MobileAds", "AnalyticsApp", "AssetDelivery",
                              "VehicleInputSettings", "LevelLoader", "MusicPlayer", "Localization"})
        EXPECT_NE(std::find(owners.begin(), owners.end(), owner), owners.end()) << owner;
}
