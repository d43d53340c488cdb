/*
 * Launches the real game headless with the menu autoplay plans and judges each run by its exit
 * code, its output and the rows left in the save directory's prefs store. The first tests use the
 * shipped assets, and one of them keeps a single save directory over three launches, so each
 * launch meets what the earlier ones stored. The BrokenContentTest cases instead assemble an
 * assets directory from links and damaged files, and point the game to it through an environment
 * variable that must be set before the launch. Between or before launches, rows are edited
 * directly with SQLite, while no game is running.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include <sqlite3.h>

#include "support/RunGame.h"

namespace fs = std::filesystem;
using testsupport::ReadPref;
using testsupport::RunGame;

namespace {

bool Has(const testsupport::GameRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

// Runs one or more statements separated by semicolons, stopping at the first that fails. Opening
// creates the database file if there is none, which lets a test lay down a store before the first
// launch, but the directory must already exist.
void Exec(const std::string& saveDir, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((saveDir + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it is released with its own function, which accepts null
    // when there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// The order of the three launches matters: the first fills an empty save with defaults, the second
// must keep the edited values, and the third starts a job on that same save.
TEST(MenuAutoplayTest, FreeDriveAndJobReachTheDrivingSceneOnAFreshSaveAndAgain) {
    testsupport::TempDir save;
    auto first = RunGame({"--headless", "--save-dir", save.path, "--seed", "4", "--autoplay", "menu:free-drive"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Has(first, "First launch: preparing the game"));
    EXPECT_TRUE(Has(first, "Loading scene: Driving")) << "free drive comes from the scene pack";
    EXPECT_TRUE(Has(first, "autoplay: the driving scene runs free driving"));
    EXPECT_EQ(ReadPref(save.path, "first_time_start")->value, "false");
    EXPECT_EQ(ReadPref(save.path, "currentJob")->value, "-1");
    // The storage class is checked beside the value, because SQLite would also keep a number as
    // text. The on/off settings are text, "true" or "false", not integers.
    struct Stored {
        const char* key;
        const char* storage;
        const char* value;
    } defaults[] = {{"KSALSKFHIEIA", "integer", "0"}, {"QVXQLTYK", "integer", "2"}, {"QVXSRCRSLK", "integer", "2"},
                    {"QVXTRGFPSK", "integer", "40"},  {"QVXSTVLMK", "real", "1.0"}, {"QVXSTMCSK", "text", "true"},
                    {"QVXSTSND", "text", "true"}};
    for (const auto& d : defaults) {
        auto row = ReadPref(save.path, d.key);
        ASSERT_TRUE(row) << d.key;
        EXPECT_EQ(row->storageType, d.storage) << d.key;
        EXPECT_EQ(row->value, d.value) << d.key;
    }

    // The player changed settings; the next launch reads them from the file and applies them
    // (each is stored back as read, not reset to its default).
    Exec(save.path,
         "UPDATE prefs SET value = 1 WHERE key = 'QVXQLTYK';"
         "UPDATE prefs SET value = 0.5 WHERE key = 'QVXSTVLMK';"
         "UPDATE prefs SET value = 'false' WHERE key = 'QVXSTMCSK';");
    auto second = RunGame({"--headless", "--save-dir", save.path, "--seed", "4", "--autoplay", "menu:free-drive"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_FALSE(Has(second, "First launch")) << "later launches run the normal start-up events";
    EXPECT_EQ(ReadPref(save.path, "QVXQLTYK")->value, "1");
    EXPECT_EQ(ReadPref(save.path, "QVXSTVLMK")->value, "0.5");
    EXPECT_EQ(ReadPref(save.path, "QVXSTMCSK")->value, "false");

    auto job = RunGame({"--headless", "--save-dir", save.path, "--seed", "4", "--autoplay", "menu:job"});
    ASSERT_EQ(job.exitCode, 0) << job.output;
    auto at = job.output.find("autoplay: starting job ");
    ASSERT_NE(at, std::string::npos) << job.output;
    // 23 is the length of "autoplay: starting job ", so the index is the text from there to the
    // next space: "autoplay: starting job 7 ..." gives "7". The test does not fix which job is
    // picked; it requires the store and both later log lines to agree with this one.
    std::string index = job.output.substr(at + 23, job.output.find(' ', at + 23) - (at + 23));
    EXPECT_EQ(ReadPref(save.path, "currentJob")->value, index);
    EXPECT_TRUE(Has(job, "Current job is = " + index));
    EXPECT_TRUE(Has(job, "autoplay: the driving scene runs job " + index));
}

TEST(MenuAutoplayTest, JobPlanRunsOnAFreshSave) {
    testsupport::TempDir save;
    auto run = RunGame({"--headless", "--save-dir", save.path, "--seed", "11", "--autoplay", "menu:job"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, "First launch: preparing the game"));
    EXPECT_TRUE(Has(run, "autoplay: clicked OpenJobButton"));
    EXPECT_TRUE(Has(run, "autoplay: clicked StartJobButton"));
}

// assets/ as symbolic links, with some entries replaced by the test's own.
class BrokenContentTest : public ::testing::Test {
protected:
    // Builds the assets directory anew for each test, without a pack manifest or a localization
    // file; the test adds those with Use or UseShipped before it launches the game.
    void SetUp() override {
        fs::path source = HAULWAY_ASSETS_DIR;
        // These two entries are not linked, because writing through a link would change the
        // shipped assets themselves.
        for (const auto& entry : fs::directory_iterator(source))
            if (entry.path().filename() != "packs" && entry.path().filename() != "Localization.json")
                fs::create_directory_symlink(entry.path(), fs::path(assets.path) / entry.path().filename());
        // A real directory, so that a test can put its own update_2024 beside the linked scene
        // bundle.
        fs::create_directories(fs::path(assets.path) / "packs");
        fs::create_directory_symlink(source / "packs" / "sceneassetbundle",
                                     fs::path(assets.path) / "packs" / "sceneassetbundle");
        // The quoted name is the environment variable, which is separate from the macro of the
        // same name. The macro still gives the shipped directory used above.
        setenv("HAULWAY_ASSETS_DIR", assets.path.c_str(), 1);
    }
    // The variable belongs to the whole test process, so leaving it set would send later tests to
    // a deleted directory.
    void TearDown() override { unsetenv("HAULWAY_ASSETS_DIR"); }
    // Replaces any earlier content, so one test can try several versions of a file in turn. The
    // temporary stream closes at the end of its statement, so the text is written out before the
    // next launch.
    void Use(const std::string& relative, const std::string& content) {
        fs::create_directories((fs::path(assets.path) / relative).parent_path());
        std::ofstream(fs::path(assets.path) / relative) << content;
    }
    // Works once for each path in a test: creating a link where an entry already exists throws.
    void UseShipped(const std::string& relative) {
        fs::create_directories((fs::path(assets.path) / relative).parent_path());
        fs::create_symlink(fs::path(HAULWAY_ASSETS_DIR) / relative, fs::path(assets.path) / relative);
    }
    testsupport::TempDir assets, save;
};

TEST_F(BrokenContentTest, MissingOrBrokenDrivingPackLogsAndTheMenuStays) {
    UseShipped("Localization.json");
    auto missing = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "menu:free-drive"});
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_TRUE(Has(missing, "Failed to load AssetBundle: Failed"));
    EXPECT_TRUE(Has(missing, "autoplay: gave up waiting for the driving scene")) << "the menu stayed";

    // The JSON breaks off inside the scenes list, so the manifest cannot be parsed, unlike the run
    // above where it does not exist.
    Use("packs/update_2024/pack.json", "{ \"name\": \"update_2024\", \"scenes\": [");
    auto broken = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "menu:free-drive"});
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_TRUE(Has(broken, "Failed to load AssetBundle: Failed"));
    EXPECT_TRUE(Has(broken, "asset pack \"update_2024\" failed (InvalidManifest)"));

    // Valid JSON this time, with nothing to load: a separate message is expected, and the plan
    // still fails with exit code 1.
    Use("packs/update_2024/pack.json", R"({"name": "update_2024", "scenes": []})");
    auto empty = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "menu:free-drive"});
    EXPECT_EQ(empty.exitCode, 1) << empty.output;
    EXPECT_TRUE(Has(empty, "No scenes found in the AssetBundle!"));
}

TEST_F(BrokenContentTest, BrokenLocalizationLeavesTheScenesTextsAndTheGamePlays) {
    UseShipped("packs/update_2024/pack.json");
    // Well-formed JSON of the wrong shape, a number where a list belongs. Unlike a bad driving
    // pack, this must not stop the plan: the run still ends with 0.
    Use("Localization.json", "{\"mainLanguage\": {\"WordsList\": 3}}");
    auto run = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "menu:free-drive"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, "mainLanguage.WordsList is not a list"));
    EXPECT_TRUE(Has(run, "No Localization Component Found in Resources Folder"));
}

// The store is made before the game's first launch, with values that fit the table but not the
// settings. Two outcomes are told apart: 9.5 is outside 0..1 and is stored back as 1.0, while the
// integers 7 and 12 stay as they were.
TEST_F(BrokenContentTest, DamagedSettingsInTheSaveFileAreHandledAndNothingCrashes) {
    UseShipped("packs/update_2024/pack.json");
    UseShipped("Localization.json");
    fs::create_directories(save.path);
    Exec(save.path,
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value "
         "NOT NULL);"
         "INSERT INTO prefs VALUES ('QVXSTVLMK', 'float', 9.5), ('QVXSTMCSK', 'string', 'maybe'),"
         " ('QVXQLTYK', 'int', 7), ('KSALSKFHIEIA', 'int', 12), ('last_loading_screen', 'int', 99),"
         " ('first_time_start', 'string', 'sometimes');");
    auto run = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "menu:free-drive"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, "outside 0..1"));
    EXPECT_TRUE(Has(run, "QVXSTMCSK"));
    EXPECT_EQ(ReadPref(save.path, "QVXQLTYK")->value, "7")
        << "no quality choice: nothing applied, nothing stored over it";
    EXPECT_EQ(ReadPref(save.path, "QVXSTVLMK")->value, "1.0");
    EXPECT_EQ(ReadPref(save.path, "KSALSKFHIEIA")->value, "12");
}

}  // namespace
