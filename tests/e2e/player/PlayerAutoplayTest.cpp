/*
 * Runs the game headless under its autopilot to test the starting grant, the daily reward and
 * registration. Each test plays several runs on one save directory, so a later run knows only what
 * an earlier one saved. A clock shift stands in for waiting, and the checks read the exit code,
 * the printed lines and the stored preferences. The order of the runs matters, since each starts
 * from the state the last one left.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include <sqlite3.h>

#include "support/RunGame.h"

using testsupport::ReadPref;
using testsupport::RunGame;

namespace {

// The stored key names are spelled out, so a key changed in the game fails here. The stamp counts
// seconds.
constexpr const char* kStampKey = "QVXTS";
constexpr const char* kCoinsKey = "ASCNKASC83";
constexpr const char* kPointsKey = "MNLAN8ASD2W";

bool Has(const testsupport::GameRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

// The 24-hour rule counts local clock time: the runs use UTC, so no daylight-saving change
// falls between them.
class PlayerAutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied because setenv may invalidate the pointer from getenv. hadTz tells
        // an unset variable from an empty one, so TearDown can restore either.
        if (const char* tz = std::getenv("TZ")) savedTz = tz, hadTz = true;
        setenv("TZ", "UTC", 1);
    }
    void TearDown() override {
        if (hadTz)
            setenv("TZ", savedTz.c_str(), 1);
        else
            unsetenv("TZ");
    }
    // The shift is measured from the real clock at each run and does not add up from one run to
    // the next.
    testsupport::GameRun Play(const std::string& plan, const std::string& shift = "0") {
        return RunGame(
            {"--headless", "--save-dir", save.path, "--seed", "5", "--clock-shift", shift, "--autoplay", plan});
    }
    // For keys already saved as whole numbers; where a key may be absent, the tests ask ReadPref
    // directly.
    long long Pref(const char* key) { return std::stoll(ReadPref(save.path, key)->value); }

    testsupport::TempDir save;
    std::string savedTz;
    bool hadTz = false;
};

TEST_F(PlayerAutoplayTest, DailyClaimTakesTheGrantThenWaitsADayForTheReward) {
    auto first = Play("daily:claim");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(Has(first, "autoplay: claimed the starting grant: Coins 1000, Points 50"));
    EXPECT_EQ(Pref(kCoinsKey), 1000);
    EXPECT_EQ(Pref(kPointsKey), 50);
    EXPECT_EQ(Pref("CANKLSN8"), 1000) << "the wallet's starting Money";
    const long long stamp = Pref(kStampKey);

    // One minute short of a day. The stamp must stay put, or looking in early would restart the
    // wait.
    auto early = Play("daily:claim", "23h59m");
    ASSERT_EQ(early.exitCode, 0) << early.output;
    EXPECT_TRUE(Has(early, "autoplay: no reward on offer")) << early.output;
    EXPECT_EQ(Pref(kStampKey), stamp);

    auto due = Play("daily:claim", "24h");
    ASSERT_EQ(due.exitCode, 0) << due.output;
    EXPECT_TRUE(Has(due, "autoplay: claimed the daily reward \"")) << due.output;
    // At least a day, not exactly: real time also passes between the runs.
    EXPECT_GE(Pref(kStampKey), stamp + 86'400);
    // 1050 is the grant's 1000 coins plus 50 points. The sum rises whichever of the two the reward
    // pays.
    EXPECT_GT(Pref(kCoinsKey) + Pref(kPointsKey), 1050) << "coins or points went up";

    // With the same shift, the clock is only moments past the stamp the previous run saved.
    auto again = Play("daily:claim", "24h");
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_TRUE(Has(again, "autoplay: no reward on offer")) << "the next is a day after the last offer";
}

TEST_F(PlayerAutoplayTest, DamagedSavedTimeOffersTheRewardAndIsSavedAfresh) {
    // This run creates the store and the stamp that the UPDATE then damages.
    ASSERT_EQ(Play("daily:claim").exitCode, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((save.path + "/prefs.sqlite3").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(db, "UPDATE prefs SET value = 'last tuesday' WHERE key = 'QVXTS';", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);
    auto run = Play("daily:claim");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, "is not a time; offering today's reward now"));
    EXPECT_TRUE(Has(run, "autoplay: claimed the daily reward"));
    // The damaged text has given way to a plausible present-day count of seconds.
    EXPECT_GT(Pref(kStampKey), 1'700'000'000);
}

TEST_F(PlayerAutoplayTest, RegisterRefusesAShortNameThenSavesAndRenames) {
    auto shortName = Play("register:Al");
    // Exit code 1 means the game refused the name; the malformed plans at the end give 2.
    EXPECT_EQ(shortName.exitCode, 1) << shortName.output;
    EXPECT_TRUE(Has(shortName, "was refused: Please enter a valid name"));
    EXPECT_FALSE(ReadPref(save.path, "QVXCCUSER"));

    auto first = Play("register: Trucker Jo ");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_TRUE(
        Has(first, "autoplay: registered \" Trucker Jo \" (id \"trucker jo\", avatar 2), shown on the top bar"));
    // The name keeps its outer blanks and capitals, while the id is trimmed and in lower case.
    EXPECT_EQ(ReadPref(save.path, "QVXCCUSER")->value, " Trucker Jo ");
    EXPECT_EQ(ReadPref(save.path, "QVXCCUID")->value, "trucker jo");
    EXPECT_EQ(ReadPref(save.path, "IULASDOIAVTR")->value, "2");

    auto rename = Play("register:Zoë");
    ASSERT_EQ(rename.exitCode, 0) << rename.output;
    EXPECT_TRUE(Has(rename, "autoplay: renamed to \"Zoë\" (id \"zoë\", avatar 2)"));
    EXPECT_FALSE(Has(rename, "clicked RegisterButton")) << "a registered player skips the panel";

    // Three characters, as many as the accepted "Zoë", so it is their kind and not the length that
    // is refused. The stored name must survive.
    auto emoji = Play("register:\xF0\x9F\x9A\x9A\xF0\x9F\x9A\x9B\xF0\x9F\x9A\x9A");
    EXPECT_EQ(emoji.exitCode, 1) << emoji.output;
    EXPECT_TRUE(Has(emoji, "cannot be saved: Names may use letters, digits, blanks and punctuation"));
    EXPECT_EQ(ReadPref(save.path, "QVXCCUSER")->value, "Zoë");

    EXPECT_EQ(Play("register:").exitCode, 2);
    EXPECT_EQ(Play("daily:twice").exitCode, 2);
}

}  // namespace
