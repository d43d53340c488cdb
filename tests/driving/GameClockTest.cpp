/*
 * Checks how the game clock starts from the real time, a preset or saved times, how far a step
 * moves it, how it is written out and when it is saved. The fixture holds the real time in a field
 * that the clock reads through a static hook, and the saved times go through the prefs store. A
 * clock takes its start from both during its first frame, so the tests prepare them before they
 * start one. The multiplier scales the time the game was closed as well as the time it runs.
 */
#include <gtest/gtest.h>
#include <string>

#include "core/PrefsStore.h"
#include "driving/GameTimeManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "support/HeadlessScene.h"

using engine::DateTime;
using engine::DateTimeKind;
using Pluginss::PrefsStore;

namespace {

// A clock on a live scene, with the real time held where the test puts it.
class GameClockTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        // The hook reads the field at the time of the call, so a test can move `realNow` on
        // between two clocks.
        GameTimeManager::RealNow = [this] { return realNow; };
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and would outlive it if it were not cleared.
        GameTimeManager::RealNow = nullptr;
        HeadlessScene::TearDown();
    }
    GameTimeManager* StartClock(GameTimeManager::TimeMultiplier m) {
        auto* clock = Create("Clock")->AddComponent<GameTimeManager>();
        clock->timeMultiplier = m;
        Frames(1);
        return clock;
    }
    // A time is stored as the decimal text of its 64-bit binary form, which carries the kind along
    // with the ticks.
    static void Save(const std::string& key, DateTime t) { PrefsStore::SetString(key, std::to_string(t.ToBinary())); }

    DateTime realNow{2026, 3, 4, 15, 30, 0, DateTimeKind::Local};  // a Wednesday
};

TEST_F(GameClockTest, FirstStartShowsTheRealWeekdayAndTime) {
    // No times are saved at this point, so the clock takes over `realNow` unchanged.
    auto* clock = StartClock(GameTimeManager::TimeMultiplier::x1);
    EXPECT_EQ(clock->Day, "Wednesday");
    EXPECT_EQ(clock->Hour, 15);
    EXPECT_EQ(clock->Minute, 30);
    EXPECT_EQ(clock->timeText(), "Wednesday - 03:30 PM");
}

struct TimeAway {
    GameTimeManager::TimeMultiplier multiplier;
    double realHoursAway;
    const char* shown;
};
void PrintTo(const TimeAway& t, std::ostream* out) { *out << t.realHoursAway << " h away: " << t.shown; }

class GameClockAwayTest : public GameClockTest, public ::testing::WithParamInterface<TimeAway> {};

TEST_P(GameClockAwayTest, CatchesUpWhileClosedTimesTheMultiplier) {
    const TimeAway c = GetParam();
    // A negative number of hours away puts the saved real time after the present one.
    Save("LastRealTime", realNow.AddHours(-c.realHoursAway));
    Save("LastGameTime", DateTime(2026, 3, 2, 10, 0, 0, DateTimeKind::Local));  // a Monday
    EXPECT_EQ(StartClock(c.multiplier)->timeText(), c.shown);
}

// The game time moves by the real hours times the multiplier: 2 h at x12 is 24 h, from Monday
// 10:00 to Tuesday 10:00. With -1 h at x4 it goes back 4 h, to 06:00.
INSTANTIATE_TEST_SUITE_P(
    Multipliers, GameClockAwayTest,
    ::testing::Values(TimeAway{GameTimeManager::TimeMultiplier::x12, 2, "Tuesday - 10:00 AM"},  // 24 game hours
                      TimeAway{GameTimeManager::TimeMultiplier::x24, 1,
                               "Tuesday - 10:00 AM"},  // one real hour, one day
                      TimeAway{GameTimeManager::TimeMultiplier::x1, 0.5, "Monday - 10:30 AM"},
                      TimeAway{GameTimeManager::TimeMultiplier::x4, -1, "Monday - 06:00 AM"}));  // real clock set back

TEST_F(GameClockTest, AFrameStepIsRoundedToWholeMilliseconds) {
    const DateTime t(2026, 1, 1, 0, 0, 0);
    // A sixtieth of a second is 16.67 ms and becomes 17. Half a millisecond back is rounded away
    // from zero, to -1 and not to 0.
    EXPECT_EQ((GameTimeManager::Advance(t, 1.0 / 60.0) - t).Ticks(), 17 * engine::TimeSpan::TicksPerMillisecond);
    EXPECT_EQ((GameTimeManager::Advance(t, -0.0005) - t).Ticks(), -1 * engine::TimeSpan::TicksPerMillisecond);
}

TEST_F(GameClockTest, ACatchUpOfCenturiesStaysInsideTheCalendar) {
    const DateTime t(2026, 1, 1, 0, 0, 0, DateTimeKind::Local);
    // 1e15 seconds are over 31 million years, far past the year 9999 where the calendar ends, so
    // the result stops at the last tick. 1e300 would not even fit into a 64-bit tick count.
    EXPECT_EQ(GameTimeManager::Advance(t, 1e15).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(GameTimeManager::Advance(t, -1e15).Ticks(), 0);
    EXPECT_EQ(GameTimeManager::Advance(t, 1e300).Ticks(), DateTime::MaxTicks);
    // A step that lands a hair past the last tick stops on it.
    const DateTime nearEnd(DateTime::MaxTicks - 5);
    // One millisecond is 10,000 ticks but only 5 are left, so a small step needs the limit too.
    // The next line does the same at the start of the calendar.
    EXPECT_EQ(GameTimeManager::Advance(nearEnd, 0.001).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ(GameTimeManager::Advance(DateTime(5), -0.001).Ticks(), 0);

    // A real clock set 500 years ahead at x24: the clock saturates and keeps running.
    Save("LastRealTime", realNow.AddDays(-500 * 365.0));
    // 500 years times 24 are 12,000 years, which from 2026 would run past 9999.
    Save("LastGameTime", t);
    auto* clock = StartClock(GameTimeManager::TimeMultiplier::x24);
    EXPECT_EQ(clock->gameTime().Year(), 9999);
    // At the limit further frames must neither overflow nor wrap round.
    Frames(3);
    EXPECT_EQ(clock->gameTime().Ticks(), DateTime::MaxTicks);
}

TEST_F(GameClockTest, TwelveHourFormAroundNoonAndMidnight) {
    struct Case {
        int hour;
        const char* shown;
    } cases[] = {{0, "12:05 AM"}, {11, "11:05 AM"}, {12, "12:05 PM"}, {13, "01:05 PM"}, {23, "11:05 PM"}};
    // No frame is run, because Describe writes out the time it is given and not the clock's own.
    auto* clock = Create("Clock")->AddComponent<GameTimeManager>();
    for (const Case& c : cases)
        EXPECT_EQ(clock->Describe(DateTime(2026, 3, 8, c.hour, 5, 0)), std::string("Sunday - ") + c.shown) << c.hour;
}

TEST_F(GameClockTest, DamagedSavedTimesAreLoggedAndFallBack) {
    // The game time does not parse: the calendar's first day (a Monday), with an error line.
    Save("LastRealTime", realNow);
    PrefsStore::SetString("LastGameTime", "tuesday");
    // The saved real time equals `realNow`, so there is no time away and the fallback date shows
    // at exactly midnight.
    EXPECT_EQ(StartClock(GameTimeManager::TimeMultiplier::x12)->timeText(), "Monday - 12:00 AM");
    EXPECT_TRUE(log->ContainsSubstring("\"LastGameTime\" is damaged"));

    // Only the real time is damaged: the saved game time stands, without a catch-up.
    engine::Engine::Get().Reset();
    // These entries are written after the reset, because a clock that leaves its scene saves its
    // own times and would overwrite them. The value is all digits but too large for 64 bits.
    PrefsStore::SetString("LastRealTime", "99999999999999999999");
    Save("LastGameTime", DateTime(2026, 3, 2, 10, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(StartClock(GameTimeManager::TimeMultiplier::x12)->timeText(), "Monday - 10:00 AM");
    EXPECT_TRUE(log->ContainsSubstring("\"LastRealTime\" is damaged"));
}

TEST_F(GameClockTest, APresetClockStartsAtItsTimeHoweverLongTheStartUpAndCatchesUpAfterwards) {
    GameTimeManager::PresetClock(13, 0);
    realNow = realNow.AddSeconds(20);  // the start-up and the menu before the driving scene
    // The 20 seconds would be 4 game minutes at x12, yet the clock shows 1:00: a preset is not
    // moved on by the time before the first start.
    EXPECT_EQ(StartClock(GameTimeManager::TimeMultiplier::x12)->timeText(), "Wednesday - 01:00 PM");

    engine::Engine::Get().Reset();  // leaving the driving scene saves the clock
    realNow = realNow.AddSeconds(60);
    // 60 seconds times 12 are 12 game minutes. The preset held for one start only, and the usual
    // catch-up is back.
    EXPECT_EQ(StartClock(GameTimeManager::TimeMultiplier::x12)->timeText(), "Wednesday - 01:12 PM");
}

TEST_F(GameClockTest, SavesOnFocusLossEveryMinuteAndOnLeaving) {
    auto* clock = StartClock(GameTimeManager::TimeMultiplier::x12);
    // An empty string stands for an entry that does not exist yet.
    auto saved = [] {
        return PrefsStore::HasKey("LastGameTime") ? PrefsStore::GetString("LastGameTime") : std::string();
    };
    Step(10);
    EXPECT_EQ(saved(), "");

    engine::Application::SetFocus(false);
    Frames(1);
    const std::string atFocusLoss = saved();
    EXPECT_NE(atFocusLoss, "");
    engine::Application::SetFocus(true);

    Step(30);
    // Only 30 seconds have passed since the save at the focus loss. The next step makes it 65,
    // past the minute.
    EXPECT_EQ(saved(), atFocusLoss);
    Step(35);  // a minute after the last save
    const std::string aMinuteOn = saved();
    EXPECT_NE(aMinuteOn, atFocusLoss);

    // 5 seconds are one game minute at x12, so the time to be saved now differs from the last one
    // saved.
    Step(5);
    // The save happens inside this call; no frame runs before the entry is read.
    clock->gameObject().SetActive(false);  // what leaving the scene does
    DateTime back;
    ASSERT_TRUE(DateTime::TryFromBinary(PrefsStore::GetLong("LastGameTime"), back));
    // The binary form includes the kind, so the clock's time is marked local first. Otherwise
    // equal ticks could still compare as different.
    EXPECT_EQ(back.ToBinary(), DateTime::SpecifyKind(clock->gameTime(), DateTimeKind::Local).ToBinary());
}

TEST_F(GameClockTest, TheSpeedSettingReadsBackAndADamagedOneIsTheDefault) {
    // With nothing stored the setting is x12, the same value a damaged entry falls back to.
    EXPECT_EQ(GameTimeManager::StoredMultiplier(), GameTimeManager::TimeMultiplier::x12);
    GameTimeManager::StoreMultiplier(GameTimeManager::TimeMultiplier::x24);
    EXPECT_EQ(GameTimeManager::StoredMultiplier(), GameTimeManager::TimeMultiplier::x24);
    // 5 is none of the multipliers, so it counts as damage although it is a valid number.
    PrefsStore::SetInt("TimeMultiplier", 5);
    EXPECT_EQ(GameTimeManager::StoredMultiplier(), GameTimeManager::TimeMultiplier::x12);
    EXPECT_TRUE(log->ContainsSubstring("\"TimeMultiplier\" is damaged"));
}

}  // namespace
