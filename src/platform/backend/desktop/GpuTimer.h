#pragma once
// GpuTimer: timestamps in the GL command stream (glQueryCounter), read once the frame has been
// shown, so a benchmark can say how long each pass took on the rasteriser without draining the
// pipeline between passes (which would cost time of its own).
#include <array>

#include <epoxy/gl.h>

namespace engine {

class GpuTimer {
public:
    static constexpr int kMarks = 8;

    ~GpuTimer();
    void Init();
    bool enabled() const { return ready && on; }
    void SetEnabled(bool value) { on = value; }
    // Starts a frame: the next Mark is mark 0.
    void BeginFrame() { count = 0; }
    void Mark();
    // After the frame has been shown: milliseconds from mark i to mark i + 1 (0 when absent).
    void Resolve();
    double Between(int first) const {
        return first >= 0 && first + 1 < resolved ? spans[static_cast<std::size_t>(first)] : 0.0;
    }

private:
    std::array<GLuint, kMarks> queries{};
    std::array<double, kMarks> spans{};
    int count = 0, resolved = 0;
    bool ready = false, on = false;
};

}  // namespace engine
