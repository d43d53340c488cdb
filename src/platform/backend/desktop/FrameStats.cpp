/*
 * Reduces the samples of a benchmark run to a few lines of text. One pass adds every part of each
 * sample into an accumulator and copies the frame totals into a list of their own. That list is
 * sorted for the median, the 95th percentile and the maximum, while the sums are divided by the
 * sample count as the lines are formatted.
 */
#include "platform/backend/desktop/FrameStats.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {

std::string FrameStats::Summary(const std::string& sceneName, int width, int height,
                                const std::string& renderer) const {
    if (samples.empty()) return "bench: no frames were timed\n";
    std::vector<double> totals;
    totals.reserve(samples.size());
    Sample mean;
    // A Sample starts with renderScale 1, so without this reset the sum would be 1 too high.
    mean.renderScale = 0;
    for (const Sample& s : samples) {
        totals.push_back(s.total);
        mean.total += s.total;
        mean.update += s.update;
        mean.scene += s.scene;
        mean.ui += s.ui;
        mean.present += s.present;
        mean.shadow += s.shadow;
        mean.opaque += s.opaque;
        mean.sky += s.sky;
        mean.transparent += s.transparent;
        mean.uiRaster += s.uiRaster;
        mean.drawCalls += s.drawCalls;
        mean.triangles += s.triangles;
        mean.uiQuads += s.uiQuads;
        mean.renderScale += s.renderScale;
    }
    const double n = static_cast<double>(samples.size());
    std::sort(totals.begin(), totals.end());
    const std::size_t mid = totals.size() / 2;
    // An even count has no middle element: with 4 totals, mid is 2 and the median averages
    // elements 1 and 2.
    const double median = totals.size() % 2 ? totals[mid] : (totals[mid - 1] + totals[mid]) / 2;
    // The index is truncated: 50 samples give 47.5, so element 47. The min keeps it inside the
    // list.
    const double p95 = totals[std::min(totals.size() - 1, static_cast<std::size_t>(n * 0.95))];
    const double avg = mean.total / n;
    std::string out;
    out += fmt::format("bench: {} frames in scene {} at {}x{} on {}\n", samples.size(), sceneName, width, height,
                       renderer);
    out += fmt::format("bench: frame time mean {:.2f} ms, median {:.2f} ms, p95 {:.2f} ms, max {:.2f} ms\n", avg,
                       median, p95, totals.back());
    // Times are in milliseconds, so 20 ms gives 50 fps.
    out +=
        fmt::format("bench: {:.1f} fps (from the mean), {:.1f} fps (from the median)\n", 1000.0 / avg, 1000.0 / median);
    out +=
        fmt::format("bench: game thread (mean ms): update {:.2f}, scene submit {:.2f}, ui submit {:.2f}, swap {:.2f}\n",
                    mean.update / n, mean.scene / n, mean.ui / n, mean.present / n);
    out += fmt::format(
        "bench: rasteriser (mean ms): shadow map {:.2f}, opaque {:.2f}, sky {:.2f}, transparent {:.2f}, ui {:.2f}\n",
        mean.shadow / n, mean.opaque / n, mean.sky / n, mean.transparent / n, mean.uiRaster / n);
    out += fmt::format("bench: per frame: {:.0f} draw calls, {:.0f} triangles, {:.0f} ui quads\n", mean.drawCalls / n,
                       mean.triangles / n, mean.uiQuads / n);
    out += fmt::format("bench: the scene drawn at {:.0f} % of the window (mean)\n", mean.renderScale / n * 100.0);
    return out;
}

}  // namespace engine
