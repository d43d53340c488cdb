/*
 * Checks the conversion of clock times to minutes, the time ranges with their ends, and how the
 * running game clock drives the sun, the sky and timed objects. The first tests call static
 * functions with plain values. The scene test holds the real time at 17:59, joins a clock to a day
 * and night manager and steps frames, so that the hour reaches the curves and the ranges. The
 * real-time hook and the render settings are static, so the fixture sets them up and clears them
 * again around a test.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "core/PrefsStore.h"
#include "driving/DayNightCycleManager.h"
#include "driving/GameTimeManager.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "support/HeadlessScene.h"

namespace {

TEST(TimeRanges, ConvertTo24Hour) {
    // The result is minutes since midnight. 12 AM counts as hour 0, so 12:15 AM is 15, while 12 PM
    // stays 12 and gives 12 * 60 + 15 = 735. Other PM hours gain 12, so 1 PM is 13 * 60 = 780.
    EXPECT_EQ(DayNightCycleManager::ConvertTo24Hour(12, 15, "AM"), 15);
    EXPECT_EQ(DayNightCycleManager::ConvertTo24Hour(12, 15, "PM"), 735);
    EXPECT_EQ(DayNightCycleManager::ConvertTo24Hour(1, 0, "PM"), 780);
    EXPECT_EQ(DayNightCycleManager::ConvertTo24Hour(1, 0, "pm"), 60);  // neither period: morning
}

// The range has whole hours only, as the test passes 0 for the minutes of both ends. `range` is
// just a label for the test's name.
struct RangeCase {
    const char* range;
    int fromHour;
    const char* fromPeriod;
    int toHour;
    const char* toPeriod;
    int hour12, minute;
    const char* period;
    bool inside;
};

class TimeRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(TimeRangeTest, EndsAreInclusiveAndANightRangeCrossesMidnight) {
    const RangeCase& c = GetParam();
    // The time under test comes first, then the start of the range, then its end.
    EXPECT_EQ(DayNightCycleManager::IsWithinTimeRange(c.hour12, c.minute, c.period, c.fromHour, 0, c.fromPeriod,
                                                      c.toHour, 0, c.toPeriod),
              c.inside);
}

// In the night range the start, minute 1080, is greater than the end, minute 360. A time is then
// inside from 1080 on or up to 360, so 361 and 1079 are both outside. Equal ends mean the whole
// day: 7:59 AM is inside 8 AM to 8 AM.
INSTANTIATE_TEST_SUITE_P(Cases, TimeRangeTest,
                         ::testing::Values(RangeCase{"night", 6, "PM", 6, "AM", 6, 0, "PM", true},    // 18:00
                                           RangeCase{"night", 6, "PM", 6, "AM", 12, 0, "AM", true},   // midnight
                                           RangeCase{"night", 6, "PM", 6, "AM", 6, 0, "AM", true},    // 06:00
                                           RangeCase{"night", 6, "PM", 6, "AM", 6, 1, "AM", false},   // 06:01
                                           RangeCase{"night", 6, "PM", 6, "AM", 1, 0, "PM", false},   // 13:00
                                           RangeCase{"night", 6, "PM", 6, "AM", 5, 59, "PM", false},  // 17:59
                                           RangeCase{"day", 6, "AM", 6, "PM", 1, 0, "PM", true},      // 13:00
                                           RangeCase{"day", 6, "AM", 6, "PM", 7, 0, "PM", false},     // 19:00
                                           RangeCase{"allday", 8, "AM", 8, "AM", 3, 0, "AM", true},
                                           RangeCase{"allday", 8, "AM", 8, "AM", 7, 59, "AM", true},
                                           RangeCase{"allday", 8, "AM", 8, "AM", 9, 30, "PM", true}),
                         [](const auto& param) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores. The first case becomes night_at_6_0PM.
                             const RangeCase& c = param.param;
                             return std::string(c.range) + "_at_" + std::to_string(c.hour12) + "_" +
                                    std::to_string(c.minute) + c.period;
                         });

// The clock driving the lighting and the night objects, frame by frame.
class DayNightSceneTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        GameTimeManager::RealNow = [] { return engine::DateTime(2026, 3, 4, 17, 59, 0, engine::DateTimeKind::Local); };
        engine::RenderSettings::Reset();
    }
    void TearDown() override {
        GameTimeManager::RealNow = nullptr;
        HeadlessScene::TearDown();
        engine::RenderSettings::Reset();
    }
};

TEST_F(DayNightSceneTest, LightsFollowTheHourAndLampsComeOnAtSix) {
    engine::GameObject* sunObject = Create("Sun");
    auto* sun = sunObject->AddComponent<engine::Light>();
    auto sky = engine::Material::Create("Skybox/Procedural", "Sky");
    engine::GameObject* lamp = Create("Lamp");
    engine::GameObject* dayOnly = Create("Daylight sign");

    auto* cycle = Create("DayNight")->AddComponent<DayNightCycleManager>();
    cycle->sunLight = engine::Ref<engine::Light>(sun);
    cycle->sunIntensityCurve.keys = {{6, 0.0f}, {12, 1.0f}, {18, 0.0f}};
    // The gradient's keys are fractions of the day, where the curves use hours: 0.25 is 6:00 and
    // 0.75 is 18:00.
    cycle->sunColorGradient.keys = {{0.25f, {1, 0.5f, 0, 1}}, {0.75f, {0, 0, 1, 1}}};
    cycle->ambientIntensityCurve.keys = {{0, 0.2f}, {12, 1.0f}, {24, 0.2f}};
    cycle->skyboxExposureCurve.keys = {{0, 0.1f}, {12, 1.3f}, {24, 0.1f}};
    cycle->skyboxMaterial = sky;
    cycle->sunElevationCurve.keys = {{6, 0.0f}, {12, 60.0f}, {18, 0.0f}, {24, -40.0f}};
    TimeObjectManager night;
    night.fromHour = 6, night.fromPeriod = "PM", night.toHour = 6, night.toPeriod = "AM";
    night.targetObjects = {engine::Ref<engine::GameObject>(lamp)};
    // The copy keeps the 6 PM to 6 AM range. With enableObjects off it works the other way round:
    // its objects are off inside the range and on outside it.
    TimeObjectManager day = night;
    day.enableObjects = false;
    day.targetObjects = {engine::Ref<engine::GameObject>(dayOnly)};
    // The list takes copies, so both entries have to be complete by this line.
    cycle->timeObjectManagers = {night, day};

    auto* clock = Create("Clock")->AddComponent<GameTimeManager>();
    clock->timeMultiplier = GameTimeManager::TimeMultiplier::x24;
    clock->dayNightCycleManager = engine::Ref<DayNightCycleManager>(cycle);
    Frames(1);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(dayOnly->activeSelf());
    // 17:59 on the curves: t = 17.983.
    EXPECT_NEAR(sun->intensity, (18.0f - 17.9833f) / 6.0f, 1e-3f);
    // Between the keys at 12 and 24 the value falls in a straight line from 1.0 to 0.2, which
    // gives about 0.601 here. The exposure below follows the same way and gives about 0.702.
    EXPECT_NEAR(engine::RenderSettings::ambientIntensity(), 0.2f + 0.8f * (24 - 17.9833f) / 12, 1e-3f);
    EXPECT_NEAR(sky->GetFloat("_Exposure"), 0.1f + 1.2f * (24 - 17.9833f) / 12, 1e-3f);

    // 2.5 real seconds times 24 are 60 game seconds, just enough to enter the range that starts at
    // 18:00.
    Step(2.5f);  // one game minute at x24
    EXPECT_EQ(clock->Hour, 18);
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_FALSE(dayOnly->activeSelf());
    // 18 is the last key of this curve, and past it the value stays 0, so the little time added by
    // the first frame does not matter. The colour holds its last key in the same way.
    EXPECT_FLOAT_EQ(sun->intensity, 0.0f);
    EXPECT_EQ(sun->color, (engine::Color{0, 0, 1, 1}));
    // Past sunset the light is the moon: above the horizon, from the other side.
    Step(2.5f * 60 * 3);  // 21:01
    // The step above is 450 real seconds, or three game hours at x24.
    EXPECT_GT(sun->transform().forward().y, -1.0f);
    // At about 21:00 the elevation curve is halfway from 0 to -40, at -20 degrees. Used as it
    // stands, that would shine upwards; turned to the other side it points down with a y of about
    // -sin(20) = -0.34.
    EXPECT_LT(sun->transform().forward().y, -0.3f);
}

}  // namespace
