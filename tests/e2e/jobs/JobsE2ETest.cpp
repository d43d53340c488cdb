// The career jobs end to end: the real haulway executable, headless, with the autopilot driving
// every job of the shipped list from pick-up to delivery on the real truck physics, then the save
// directory read back the way the sqlite3 tool reads it. Each job is its own test, so ctest runs
// them side by side.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PrefKeysManager.h"
#include "jobs/JobsFile.h"
#include "support/RunGame.h"

namespace {

using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::TempDir;

std::vector<JobObject> ShippedJobs() {
    std::vector<JobObject> jobs;
    std::string error;
    EXPECT_TRUE(JobsFile::Load(JobsFile::ResourceName, jobs, error)) << error;
    return jobs;
}

// The "Job" parameter of every event of that name in the save directory's analytics log.
std::vector<std::string> JobsOf(const std::string& saveDir, const std::string& eventName) {
    std::vector<std::string> jobs;
    std::ifstream in(saveDir + "/analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        auto event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_discarded() || event.value("event", "") != eventName) continue;
        jobs.push_back(event["params"].value("Job", "?"));
    }
    return jobs;
}

class JobsE2ETest : public ::testing::TestWithParam<int> {};

TEST_P(JobsE2ETest, AutopilotDeliversTheJob) {
    const int index = GetParam();
    const std::vector<JobObject> jobs = ShippedJobs();
    ASSERT_LT(static_cast<std::size_t>(index), jobs.size());
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:" + std::to_string(index)});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const auto delivered = ReadPref(dir.path, "job" + std::to_string(index));
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->kind, "string");
    EXPECT_EQ(delivered->value, "true");
    const auto current = ReadPref(dir.path, "currentJob");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->value, "-1");
    const auto money = ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY);
    ASSERT_TRUE(money);
    EXPECT_EQ(money->kind, "int");
    EXPECT_EQ(money->value, std::to_string(jobs[static_cast<std::size_t>(index)].JobPrice));
    EXPECT_EQ(JobsOf(dir.path, "Game_started_v_ii"), std::vector<std::string>{std::to_string(index)});
    EXPECT_EQ(JobsOf(dir.path, "Game_quit_v_ii"), std::vector<std::string>{std::to_string(index)});
}

constexpr int kShippedJobs = 18;
INSTANTIATE_TEST_SUITE_P(EveryJob, JobsE2ETest, ::testing::Range(0, kShippedJobs));

TEST(JobsE2EListTest, EveryShippedJobHasItsRun) {
    EXPECT_EQ(ShippedJobs().size(), static_cast<std::size_t>(kShippedJobs))
        << "keep kShippedJobs in step with assets/jobs.json";
}

// The heaviest, strongest truck of the garage hauls the same job: the Truck array is indexed by
// the stored selection.
TEST(JobsE2ETruckTest, TheSelectedTruckModelDeliversTheJob) {
    TempDir dir;
    ASSERT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--frames", "1"}).exitCode, 0);  // makes the store
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    const std::string insert =
        "INSERT INTO prefs VALUES ('" + Pluginss::PrefKeysManager::CURRENT_CAR_KEY + "', 'int', 2)";
    EXPECT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    // Bought in the garage: a truck never bought is not driven.
    EXPECT_EQ(
        sqlite3_exec(db, "INSERT INTO prefs VALUES ('locktrucktitan', 'string', 'false')", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:3"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("is not in the scene"), std::string::npos);
    EXPECT_EQ(run.output.find("The saved truck"), std::string::npos);
    const auto delivered = ReadPref(dir.path, "job3");
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->value, "true");
}

TEST(JobsE2ENoTrailerTest, ArrivingWithoutTheTrailerFailsAndPaysNothing) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:3:no-trailer"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: job 3 failed"), std::string::npos);
    const auto current = ReadPref(dir.path, "currentJob");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->value, "3");
    EXPECT_FALSE(ReadPref(dir.path, "job3"));
    const auto money = ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY);
    EXPECT_TRUE(!money || money->value == "0");
    EXPECT_EQ(JobsOf(dir.path, "Game_started_v_ii"), std::vector<std::string>{"3"});
    EXPECT_TRUE(JobsOf(dir.path, "Game_quit_v_ii").empty());
}

TEST(JobsE2EPlanTest, APlanThatCannotBePlayedExitsTwo) {
    TempDir dir;
    for (const char* plan : {"job:abc", "job:99", "job:3:fast", "job:"}) {
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << plan << "\n" << run.output;
    }
    EXPECT_FALSE(ReadPref(dir.path, "currentJob"));
}

// A job list that lacks a field is named in the log and the driving scene does not start: the
// autopilot finds no job runner and gives up at once.
TEST(JobsE2EContentTest, ADamagedJobListKeepsTheSceneFromStarting) {
    namespace fs = std::filesystem;
    TempDir assets, save;
    fs::copy(HAULWAY_ASSETS_DIR, assets.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto list = nlohmann::json::parse(std::ifstream(assets.path + "/jobs.json"));
    list["AllJobs"][2].erase("EndPoint");
    std::ofstream(assets.path + "/jobs.json", std::ios::trunc) << list.dump(2);

    ASSERT_EQ(setenv("HAULWAY_ASSETS_DIR", assets.path.c_str(), 1), 0);
    const auto run = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "job:0"});
    unsetenv("HAULWAY_ASSETS_DIR");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("The driving scene cannot start: " + assets.path +
                              "/jobs.json: job 2: field \"EndPoint\" is missing"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("Current job is"), std::string::npos);  // no job runner ran
    EXPECT_FALSE(ReadPref(save.path, "job0"));
}

}  // namespace
