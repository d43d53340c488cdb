/*
 * Tests the command line at two levels: ParseCommandLine called directly, then the game run as a
 * process, where exit codes, output and files left behind are checked.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "support/RunGame.h"

using testsupport::RunGame;

TEST(CommandLineTest, ParsesEveryOptionAndRejectsBadOnes) {
    auto ok = ParseCommandLine(
        {"--headless", "--save-dir", "/tmp/x", "--seed", "7", "--frames", "30", "--autoplay", "job:3"});
    // The checks below dereference the parsed line, so the test has to stop here if parsing
    // failed.
    ASSERT_TRUE(ok.line);
    EXPECT_TRUE(ok.line->headless);
    EXPECT_EQ(ok.line->saveDir, "/tmp/x");
    EXPECT_EQ(ok.line->seed, 7u);
    EXPECT_EQ(ok.line->frames, 30);
    EXPECT_EQ(ok.line->autoplay, "job:3");
    // Covers a missing value, text and a negative where a count belongs, an unknown option, an
    // empty directory and a zero bench length. One bad option leaves the whole line empty.
    for (std::vector<std::string> bad : {std::vector<std::string>{"--frames"},
                                         {"--frames", "ten"},
                                         {"--frames", "-1"},
                                         {"--seed", "x"},
                                         {"--wat"},
                                         {"--save-dir", ""},
                                         {"--bench-frames", "0"}})
        EXPECT_FALSE(ParseCommandLine(bad).line) << bad[0];
}

TEST(GameProcessTest, HeadlessRunExitsZeroAndBadOptionsExitTwo) {
    testsupport::TempDir dir;
    auto run = RunGame({"--headless", "--save-dir", dir.path, "--frames", "30", "--seed", "1"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // Even a run of 30 frames leaves both the preference store and the log in the given directory.
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir.path + "/haulway.log"));

    auto bad = RunGame({"--headless", "--frames", "many"});
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("usage: haulway"), std::string::npos) << bad.output;
    // An unknown autoplay plan ends with 2, the same code as a malformed option.
    EXPECT_EQ(RunGame({"--headless", "--autoplay", "fly:now", "--save-dir", dir.path}).exitCode, 2);
}
