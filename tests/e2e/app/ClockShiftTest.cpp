/*
 * Checks the --clock-shift option from its text to its effect: parsing the value alone, parsing it
 * within a command line, and reading a system clock moved by a given span.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "platform/engine/WallClock.h"

TEST(ClockShiftTest, ParsesSignedPartsAndRefusesTheRest) {
    // A bare number is seconds, but after a part with a unit each number needs its own, so "1h30"
    // is refused. A leading sign covers the whole value: "+1d12h30m5s" is 86400 + 43200 + 1800 +
    // 5. The range is limited as well: "200000d" is refused although its seconds would fit in 64
    // bits.
    struct Case {
        const char* text;
        bool ok;
        std::int64_t seconds;
    } cases[] = {{"90", true, 90},
                 {"23h59m", true, 86'340},
                 {"24h", true, 86'400},
                 {"-2d", true, -172'800},
                 {"+1d12h30m5s", true, 131'405},
                 {"0", true, 0},
                 {"", false, 0},
                 {"-", false, 0},
                 {"h", false, 0},
                 {"1h30", false, 0},
                 {"1x", false, 0},
                 {"1.5h", false, 0},
                 {"99999999999999d", false, 0},
                 {"200000d", false, 0}};
    for (const auto& c : cases) {
        std::int64_t seconds = 0;
        EXPECT_EQ(ParseClockShift(c.text, seconds), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
    auto line = ParseCommandLine({"--clock-shift", "24h"});
    ASSERT_TRUE(line.line);
    EXPECT_EQ(line.line->clockShiftSeconds, 86'400);
    EXPECT_FALSE(ParseCommandLine({"--clock-shift", "soon"}).line);
    EXPECT_FALSE(ParseCommandLine({"--clock-shift"}).line);
    EXPECT_NE(Usage().find("--clock-shift"), std::string::npos);
}

TEST(ClockShiftTest, ShiftedSystemClockRunsAheadAndSaturatesAtTheEnds) {
    const long long now = engine::SystemWallClock().UnixSeconds();
    // The two clocks are read one after the other, so five seconds of tolerance absorb the time
    // between.
    EXPECT_NEAR(engine::SystemWallClock(engine::TimeSpan(1, 0, 0, 0)).UnixSeconds() - now, 86'400, 5);
    EXPECT_NEAR(engine::SystemWallClock(-engine::TimeSpan(0, 2, 0, 0)).UnixSeconds() - now, -7'200, 5);
    // Adding the largest span to the present would pass the last representable date, so the result
    // is held at MaxTicks; the opposite shift is held at 0.
    EXPECT_EQ(engine::SystemWallClock(engine::TimeSpan(engine::DateTime::MaxTicks)).UtcNow().Ticks(),
              engine::DateTime::MaxTicks);
    EXPECT_EQ(engine::SystemWallClock(-engine::TimeSpan(engine::DateTime::MaxTicks)).UtcNow().Ticks(), 0);
}
