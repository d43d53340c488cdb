// The free-roam missions end to end: the real haulway executable, headless, booting through the
// menu into free driving; the autopilot takes a mission and delivers it, or knocks down a prop;
// the save directory is read back the way the sqlite3 tool reads it.
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "core/PrefKeysManager.h"
#include "support/RunGame.h"

namespace {

using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::TempDir;

// The missions' own lines of a run's output, in order.
std::vector<std::string> MissionLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find("Missions: ") != std::string::npos) lines.push_back(line);
    return lines;
}

TEST(MissionsE2ETest, TheAutopilotDeliversTheNextMission) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--seed", "7", "--autoplay", "mission:next"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto index = ReadPref(dir.path, Pluginss::PrefKeys::CURRENT_MISSION_KEY);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->kind, "int");
    EXPECT_EQ(index->value, "1");
    const auto coins = ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_COINS_KEY);
    ASSERT_TRUE(coins);
    EXPECT_GT(std::stoi(coins->value), 0);

    // One seed, one game: the same missions offered at the same frames, the same drop-offs.
    TempDir again;
    const auto second = RunGame({"--headless", "--save-dir", again.path, "--seed", "7", "--autoplay", "mission:next"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const std::vector<std::string> lines = MissionLines(run.output);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.front().find("new mission M0 offered (frame "), std::string::npos) << lines.front();
    EXPECT_EQ(MissionLines(second.output), lines);
}

TEST(MissionsE2ETest, KnockingDownAPropPaysCoins) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "mission:smash"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto coins = ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_COINS_KEY);
    ASSERT_TRUE(coins);
    EXPECT_GT(std::stoi(coins->value), 0);
    EXPECT_EQ(std::stoi(coins->value) % 10, 0);
}

TEST(MissionsE2ETest, ACareerJobOrATrainingTaskOffersNoMissions) {
    for (const char* plan : {"job:0", "training:0"}) {
        TempDir dir;
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan});
        ASSERT_EQ(run.exitCode, 0) << plan << "\n" << run.output;
        EXPECT_TRUE(MissionLines(run.output).empty()) << plan << "\n" << run.output;
    }
}

TEST(MissionsE2ETest, AnUnknownMissionPlanIsRefused) {
    TempDir dir;
    for (const char* plan : {"mission:", "mission:later", "mission:next:2"}) {
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << plan << "\n" << run.output;
    }
}

}  // namespace
