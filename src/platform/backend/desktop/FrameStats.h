#pragma once
// FrameStats: frame times of a benchmark run, split into the parts of a frame, and the summary
// `--bench-frames` prints.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    // One frame's parts, in milliseconds.
    struct Sample {
        double total = 0;
        double update = 0;   // the engine's frame without the render: input, physics, scripts
        double scene = 0;    // 3D: submission and, with the pipeline drained, rasterisation
        double ui = 0;       // the canvases
        double present = 0;  // swap (and whatever raster work was still queued)
        int drawCalls = 0;
        int triangles = 0;
        int uiQuads = 0;
    };

    void Reserve(std::size_t frames) { samples.reserve(frames); }
    void Add(const Sample& s) { samples.push_back(s); }
    std::size_t count() const { return samples.size(); }
    // "bench: 600 frames ..." lines: mean, median, p95 and fps, then the mean of each part.
    std::string Summary(const std::string& sceneName, int width, int height, const std::string& renderer) const;

private:
    std::vector<Sample> samples;
};

}  // namespace engine
