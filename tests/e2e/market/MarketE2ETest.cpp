// The market plans end to end: the real haulway executable, headless, from the start-up screen
// through the market screen to the driving scene, then the save directory read back.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "core/PrefKeysManager.h"
#include "jobs/JobsFile.h"
#include "scenes/PlayerWidgets.h"
#include "support/RunGame.h"

namespace {

using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::TempDir;

bool Has(const testsupport::GameRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

// Marks training tasks 0 to 4 done ("job0" to "job4", shared with career jobs 0 to 4).
void FinishTraining(const std::string& saveDir) {
    ASSERT_EQ(RunGame({"--headless", "--save-dir", saveDir, "--frames", "1"}).exitCode, 0);  // makes the store
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((saveDir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    for (int i = 0; i < 5; ++i) {
        const std::string sql =
            "INSERT OR REPLACE INTO prefs VALUES ('job" + std::to_string(i) + "', 'string', 'true')";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

TEST(MarketE2ETest, WithTrainingDoneTheTilesJobIsDrivenAndDelivered) {
    TempDir save;
    FinishTraining(save.path);
    // Jobs 0 to 4 count as delivered, so the market starts at job 5 and tile 3 is job 8.
    const auto run = RunGame({"--headless", "--save-dir", save.path, "--seed", "2", "--autoplay", "market:3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, "autoplay: tile 3 offers job 8"));
    EXPECT_TRUE(Has(run, "autoplay: the route has grown"));
    EXPECT_TRUE(Has(run, "autoplay: market job 8 delivered"));
    EXPECT_EQ(ReadPref(save.path, "job8")->value, "true");
    EXPECT_EQ(ReadPref(save.path, "currentJob")->value, "-1");
    std::vector<JobObject> jobs;
    std::string error;
    ASSERT_TRUE(JobsFile::Load(JobsFile::ResourceName, jobs, error)) << error;
    // On top of the starting Money the menu's wallet gives a new player.
    EXPECT_EQ(ReadPref(save.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY)->value,
              std::to_string(playerui::kStartingMoney + jobs[8].JobPrice));
}

TEST(MarketE2ETest, UnfinishedTrainingStopsStartWithThePopup) {
    // Tile 6 lies below the fold: the plan drags the list to reach it.
    TempDir gate;
    const auto held = RunGame({"--headless", "--save-dir", gate.path, "--autoplay", "market:6:training-gate"});
    ASSERT_EQ(held.exitCode, 0) << held.output;
    EXPECT_TRUE(Has(held, "autoplay: tile 6 offers job 6"));
    EXPECT_FALSE(ReadPref(gate.path, "currentJob")) << "Start stored a job behind the pop-up";

    TempDir plain;
    const auto stopped = RunGame({"--headless", "--save-dir", plain.path, "--autoplay", "market:0"});
    EXPECT_EQ(stopped.exitCode, 1) << stopped.output;
    EXPECT_TRUE(Has(stopped, "Start showed the training pop-up"));

    TempDir done;
    FinishTraining(done.path);
    const auto open = RunGame({"--headless", "--save-dir", done.path, "--autoplay", "market:0:training-gate"});
    EXPECT_EQ(open.exitCode, 1) << open.output;
    EXPECT_TRUE(Has(open, "no training pop-up"));
}

TEST(MarketE2ETest, BadPlansAreRefused) {
    TempDir save;
    for (const char* plan : {"market:", "market:-1", "market:two", "market:1:fast", "market:1x"}) {
        const auto run = RunGame({"--headless", "--save-dir", save.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << plan << "\n" << run.output;
    }
    const auto missing = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "market:30:training-gate"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Has(missing, "no tile 30"));
}

}  // namespace
