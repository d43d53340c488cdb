// The --bench-frames summary: mean, median (even and odd counts), p95, max, fps and the parts.
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

#include "platform/backend/desktop/FrameStats.h"

using engine::FrameStats;

namespace {

FrameStats Of(std::initializer_list<double> totals) {
    FrameStats stats;
    for (double t : totals) {
        FrameStats::Sample s;
        s.total = t;
        s.scene = t / 2;
        s.drawCalls = 100;
        stats.Add(s);
    }
    return stats;
}

TEST(FrameStatsTest, SummaryGivesMeanMedianP95AndFps) {
    // Out of order on purpose: the median and p95 come from the sorted times.
    const std::string even = Of({40, 10, 30, 20}).Summary("Driving", 1280, 720, "llvmpipe");
    EXPECT_NE(even.find("bench: 4 frames in scene Driving at 1280x720 on llvmpipe\n"), std::string::npos) << even;
    EXPECT_NE(even.find("mean 25.00 ms, median 25.00 ms, p95 40.00 ms, max 40.00 ms"), std::string::npos) << even;
    EXPECT_NE(even.find("40.0 fps (from the mean), 40.0 fps (from the median)"), std::string::npos) << even;
    EXPECT_NE(even.find("scene submit 12.50"), std::string::npos) << even;
    EXPECT_NE(even.find("100 draw calls"), std::string::npos) << even;

    const std::string odd = Of({5, 50, 20}).Summary("Menu", 800, 600, "x");
    EXPECT_NE(odd.find("mean 25.00 ms, median 20.00 ms"), std::string::npos) << odd;
    EXPECT_NE(odd.find("50.0 fps (from the median)"), std::string::npos) << odd;

    EXPECT_EQ(FrameStats{}.Summary("Menu", 1, 1, "x"), "bench: no frames were timed\n");
}

}  // namespace
