// The track plan end to end: the real haulway executable, headless, from the start-up screen
// through the menu's track builder button to a baked loop driven once round.
#include <gtest/gtest.h>
#include <string>

#include "support/RunGame.h"

namespace {

using testsupport::RunGame;
using testsupport::TempDir;

bool Has(const testsupport::GameRun& run, const std::string& text) {
    return run.output.find(text) != std::string::npos;
}

TEST(TrackE2ETest, FourClicksAndReturnBakeALoopThatTheTruckDrivesRound) {
    TempDir save;
    const auto run = RunGame({"--headless", "--save-dir", save.path, "--autoplay", "track:square"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(Has(run, "RaceTrackMaker: baked a loop of 4 points")) << run.output;
    EXPECT_TRUE(Has(run, "Track: lap 1 closed in")) << run.output;
    EXPECT_TRUE(Has(run, "autoplay: the lap closed in")) << run.output;
}

TEST(TrackE2ETest, AnUnknownTrackPlanIsRefused) {
    for (const char* plan : {"track:circle", "track:", "track:square:2"}) {
        TempDir save;
        const auto run = RunGame({"--headless", "--save-dir", save.path, "--autoplay", plan});
        EXPECT_EQ(run.exitCode, 2) << plan << "\n" << run.output;
    }
}

}  // namespace
