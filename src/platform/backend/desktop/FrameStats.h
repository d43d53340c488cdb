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
        // On the game thread:
        double update = 0;   // the engine's frame without the render: input, physics, scripts
        double scene = 0;    // building and submitting the 3D passes
        double ui = 0;       // laying out and submitting the canvases
        double present = 0;  // the swap: it waits for the rasteriser to finish the frame
        // On the rasteriser, from timestamps in the command stream:
        double shadow = 0, opaque = 0, sky = 0, transparent = 0, uiRaster = 0;
        int drawCalls = 0;
        int triangles = 0;
        int uiQuads = 0;
        float renderScale = 1;  // of the window, in each direction, the scene was drawn at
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
