// Coupling by keyboard, as a person does it: the real executable, headless, backs job 0's truck
// under its trailer with S and small A/D corrections, stops, and presses T once. It must couple
// on that first press from every start a player is likely to leave the truck in.
#include <gtest/gtest.h>
#include <string>

#include "support/RunGame.h"

namespace {

using testsupport::RunGame;
using testsupport::TempDir;

struct Start {
    const char* name;
    const char* offset;  // DX:DEG, metres to the right and degrees clockwise
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class KeyboardCouplingE2ETest : public ::testing::TestWithParam<Start> {};

TEST_P(KeyboardCouplingE2ETest, FirstPressOfTCouples) {
    TempDir dir;
    const auto run =
        RunGame({"--headless", "--save-dir", dir.path, "--autoplay", std::string("couple:") + GetParam().offset});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("coupled with the first press of T (1 offer changes)"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Offsets, KeyboardCouplingE2ETest,
                         ::testing::Values(Start{"OnLine", "0:0"}, Start{"HalfAMetreRight", "0.5:0"},
                                           Start{"HalfAMetreLeft", "-0.5:0"}, Start{"TurnedFiveRight", "0:5"},
                                           Start{"TurnedFiveLeft", "0:-5"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(KeyboardCouplingPlanTest, BadOffsetsAreRefusedWithExitTwo) {
    for (const char* plan : {"couple:", "couple:1", "couple:x:0", "couple:0:90", "couple:5:0"}) {
        TempDir dir;
        EXPECT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--autoplay", plan}).exitCode, 2) << plan;
    }
}

}  // namespace
