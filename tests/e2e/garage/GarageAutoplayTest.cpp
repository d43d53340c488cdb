// The garage plans, run on the real binary headless: earning money with a job, buying a truck
// with it and driving it, buying an upgrade category to its last level, and plans that cannot be
// played.
#include <gtest/gtest.h>
#include <string>

#include <sqlite3.h>

#include "core/PrefKeysManager.h"
#include "garage/CarSelection.h"
#include "scenes/DrivingSceneTemplates.h"
#include "support/RunGame.h"

namespace {

using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::TempDir;

std::string Value(const std::string& dir, const std::string& key) {
    const auto row = ReadPref(dir, key);
    return row ? row->value : "<absent>";
}

TEST(GarageAutoplayTest, BuyingATruckSelectsItAndTheDrivingSceneDrivesIt) {
    for (int truck : {1, 4}) {
        SCOPED_TRACE(truck);
        TempDir dir;
        const auto run =
            RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "garage:buy:" + std::to_string(truck)});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(" delivered ("), std::string::npos) << "the money is earned by a delivery first";
        EXPECT_NE(run.output.find("CarBuyIsDone"), std::string::npos);
        EXPECT_EQ(Value(dir.path, Pluginss::PrefKeysManager::CURRENT_CAR_KEY), std::to_string(truck));
        EXPECT_EQ(Value(dir.path, CarSelection::Car::LockKeyFor(DrivingSceneTemplates::TruckObjectName(truck))),
                  "false");
        EXPECT_EQ(Value(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY), "0") << "an exact-money purchase";
    }
}

TEST(GarageAutoplayTest, UpgradingACategoryToLevelTenPaysTheSumOfItsPrices) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "garage:upgrade:2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("for 23800 in 10 presses"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("BrakeForce = BrakeForce Reached to Max Level! Level=10"), std::string::npos);
    EXPECT_EQ(Value(dir.path, "FORDHAULER_BrakeForce"), "10");
    EXPECT_EQ(Value(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY), "0");

    // The next drive carries the level: the log of the driving scene shows no complaint, and a
    // second run by name finds nothing left to buy but the refusal.
    const auto again = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "garage:upgrade:BrakeForce"});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_NE(again.output.find("for 0 in 0 presses"), std::string::npos) << again.output;
}

// Every truck of the garage, bought and selected, hauls a job: each build (axles, bonnet, frame)
// still backs under a trailer, couples and follows the road.
TEST(GarageAutoplayTest, EveryTruckModelDeliversAJob) {
    for (int truck = 1; truck < static_cast<int>(DrivingSceneTemplates::TruckModels().size()); ++truck) {
        SCOPED_TRACE(DrivingSceneTemplates::TruckObjectName(truck));
        TempDir dir;
        ASSERT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--frames", "1"}).exitCode, 0);  // makes the store
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
        const std::string rows = "INSERT INTO prefs VALUES ('" + Pluginss::PrefKeysManager::CURRENT_CAR_KEY +
                                 "', 'int', " + std::to_string(truck) + "); INSERT INTO prefs VALUES ('" +
                                 CarSelection::Car::LockKeyFor(DrivingSceneTemplates::TruckObjectName(truck)) +
                                 "', 'string', 'false')";
        EXPECT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:3"});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("The saved truck"), std::string::npos);
        EXPECT_EQ(Value(dir.path, "job3"), "true");
    }
}

TEST(GarageAutoplayTest, PlansThatCannotBePlayedExitTwo) {
    for (const char* plan : {"garage:buy:0", "garage:buy:5", "garage:buy:-1", "garage:buy:", "garage:upgrade:10",
                             "garage:upgrade:Turbo", "garage:paint"}) {
        SCOPED_TRACE(plan);
        TempDir dir;
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << run.output;
    }
}

}  // namespace
