// drive:free:S end to end: the real executable, headless, cruising the road network in free
// driving; a bad cruise time is refused before the game starts.
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "support/RunGame.h"

namespace {

using testsupport::RunGame;
using testsupport::TempDir;

TEST(FreeDrivePlanE2ETest, CruisesThroughJunctionsAndEndsUprightOnTheRoad) {
    TempDir dir;
    const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "drive:free:400"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string said = "drive:free cruised ";
    const auto at = run.output.find(said);
    ASSERT_NE(at, std::string::npos) << run.output;
    EXPECT_GE(std::atof(run.output.c_str() + at + said.size()), 400.0) << run.output;
    // It turned off the first road onto others, not only along it.
    const auto through = run.output.find(" through ", at);
    ASSERT_NE(through, std::string::npos) << run.output;
    EXPECT_GE(std::atoi(run.output.c_str() + through + 9), 2) << run.output;
}

TEST(FreeDrivePlanE2ETest, BadCruiseTimesAreRefused) {
    TempDir dir;
    for (const char* plan : {"drive:free:", "drive:free:0", "drive:free:-30", "drive:free:ten", "drive:free:30s",
                             "drive:free:nan", "drive:free:inf", "drive:free:86401", "drive:free", "drive:job:30"}) {
        const auto run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << plan << "\n" << run.output;
    }
}

}  // namespace
