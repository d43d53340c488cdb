// The driving-system plans end to end: the real haulway executable, headless, the autopilot
// running dry and refilling, pausing at speed, and putting a tipped truck back on its wheels;
// then the save directory read back. And the odometer's total surviving a kill -9.
#include <gtest/gtest.h>

#include <poll.h>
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
// counted, and the next run adds to it. (The game holds its save directory while it runs, so the
// total is read once it is gone.)
TEST(DrivingPlansE2ETest, TheOdometerSurvivesAKillAndCountsOn) {
    TempDir dir;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        execl(HAULWAY_BINARY, HAULWAY_BINARY, "--headless", "--save-dir", dir.path.c_str(), "--autoplay", "fuel:dry",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    // Once the driving scene runs, a third of a second of wall time is a drive of a minute or more
    // here (less under the sanitizers, still several chords), well short of the tank running dry.
    std::string output;
    pollfd reader{out[0], POLLIN, 0};
    while (output.find("Current job is") == std::string::npos && poll(&reader, 1, 60000) > 0) {
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    ASSERT_NE(output.find("Current job is"), std::string::npos) << output;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    close(out[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    const float killed = Travelled(dir.path);
    ASSERT_GT(killed, 0.0f);

    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:0"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Job 0 is about 9 of the game's kilometres along the road.
    EXPECT_GT(Travelled(dir.path), killed + 8.0f);
}

}  // namespace
