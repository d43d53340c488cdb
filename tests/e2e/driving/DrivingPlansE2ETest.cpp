// The driving-system plans end to end: the real haulway executable, headless, the autopilot
// running dry and refilling, pausing at speed, and putting a tipped truck back on its wheels;
// then the save directory read back. And the odometer's total surviving a kill mid-drive.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "core/PrefKeys.h"
#include "core/PrefKeysManager.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/RunGame.h"

namespace {

using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::RunProgram;
using testsupport::TempDir;

// A player with `money` in the bank, in the game's own store file.
void SeedMoney(const std::string& dir, int money) {
    engine::SqlitePreferenceStore store(dir);
    store.SetInt(Pluginss::PrefKeysManager::ASSET_MONEY_KEY, money);
}

float Travelled(const std::string& dir) {
    const auto row = ReadPref(dir, Pluginss::PrefKeys::TOTAL_DRIVEN_KEY);
    return row ? std::stof(row->value) : 0.0f;
}

TEST(DrivingPlansE2ETest, FuelDryRefillsForExactlyTwentyMoneyAndDrivesOn) {
    TempDir dir;
    SeedMoney(dir.path, 45);
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "fuel:dry"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the tank ran dry"), std::string::npos) << run.output;
    const auto money = ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY);
    ASSERT_TRUE(money);
    EXPECT_EQ(money->value, "25");
    // The long drive is on the odometer.
    EXPECT_GT(Travelled(dir.path), 10.0f);
}

TEST(DrivingPlansE2ETest, FuelDryWithoutTwentyMoneyShowsTheNotEnoughPanelAndIsNotReached) {
    TempDir dir;
    SeedMoney(dir.path, 19);
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "fuel:dry"});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the not-enough panel showed"), std::string::npos) << run.output;
    EXPECT_EQ(ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY)->value, "19");
}

TEST(DrivingPlansE2ETest, PauseHoldsTheRigStillAndTheJobIsDeliveredAfterIt) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "pause"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stood still for 5 s"), std::string::npos) << run.output;
    EXPECT_EQ(ReadPref(dir.path, "job0")->value, "true");
}

TEST(DrivingPlansE2ETest, ResetTruckPutsTheTippedTruckBackAndTheJobIsDelivered) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "reset-truck"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("stands on its wheels again"), std::string::npos) << run.output;
    EXPECT_EQ(ReadPref(dir.path, "job0")->value, "true");
}

TEST(DrivingPlansE2ETest, UnknownDrivingPlansAreRefused) {
    TempDir dir;
    for (const char* plan : {"fuel:wet", "fuel:", "pause:2"}) {
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << plan << "\n" << run.output;
    }
}

// Every counted chord is committed as it is driven: a game killed mid-drive keeps what it
// counted, and the next run adds to it. The kill comes at a write half-way through a long free
// drive (the game holds its save to itself while it runs, so it cannot be watched from outside).
TEST(DrivingPlansE2ETest, TheOdometerSurvivesAKillAndCountsOn) {
    TempDir dir;
    const auto counted = RunProgram(HAULWAY_FAULT_RUNNER,
                                    {"count", "0", "--headless", "--save-dir", dir.path, "--autoplay", "fuel:dry"});
    const auto at = counted.output.rfind("fault runner: ");
    ASSERT_NE(at, std::string::npos) << counted.output;
    const long writes = std::atol(counted.output.c_str() + at + 14);
    ASSERT_GT(writes, 40) << counted.output;
    const float whole = Travelled(dir.path);

    TempDir killedDir;
    const auto killedRun = RunProgram(HAULWAY_FAULT_RUNNER, {"abort-at-write", std::to_string(writes / 2), "--headless",
                                                             "--save-dir", killedDir.path, "--autoplay", "fuel:dry"});
    ASSERT_NE(killedRun.exitCode, 0) << "the game ended before it was killed";
    const float killed = Travelled(killedDir.path);
    EXPECT_GT(killed, 1.0f) << "the drive before the kill was kept";
    EXPECT_LT(killed, whole) << "the kill came mid-drive";

    const auto run = RunGame({"--headless", "--save-dir", killedDir.path, "--autoplay", "job:0"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Job 0 is about 9 of the game's kilometres along the road.
    EXPECT_GT(Travelled(killedDir.path), killed + 8.0f);
}

}  // namespace
