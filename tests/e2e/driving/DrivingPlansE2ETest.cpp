// The driving-system plans end to end: the real haulway executable, headless, the autopilot
// running dry and refilling, pausing at speed, and putting a tipped truck back on its wheels;
// then the save directory read back. And the odometer's total surviving a kill -9.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "core/PrefKeys.h"
#include "core/PrefKeysManager.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/RunGame.h"

namespace {

using testsupport::ReadPref;
using testsupport::RunGame;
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
// counted, and the next run adds to it.
TEST(DrivingPlansE2ETest, TheOdometerSurvivesAKillAndCountsOn) {
    TempDir dir;
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        execl(HAULWAY_BINARY, HAULWAY_BINARY, "--headless", "--save-dir", dir.path.c_str(), "--autoplay", "fuel:dry",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Killed once the drive has been counted for a while, however fast this machine runs it.
    float seen = 0;
    for (int i = 0; i < 1200 && seen < 1.0f; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        seen = Travelled(dir.path);
    }
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    ASSERT_GE(seen, 1.0f);
    const float killed = Travelled(dir.path);
    EXPECT_GE(killed, seen);

    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:0"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Job 0 is about 9 of the game's kilometres along the road.
    EXPECT_GT(Travelled(dir.path), killed + 8.0f);
}

}  // namespace
