#pragma once
// The headless backend: a fixed-step clock and no output. Tests, CI and the autopilot run on it;
// every run with the same seed and inputs is the same run.
#include <cstdint>
#include <functional>

#include "platform/engine/Engine.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float stepSeconds = 1.0f / 60.0f) : step(stepSeconds) {}

    // Runs frames until `frames` have run (a negative count: no limit) or the application quits.
    // `beforeFrame` runs ahead of each frame: the place to feed input. Returns the frames run.
    std::int64_t Run(std::int64_t frames, const std::function<void()>& beforeFrame = {}) override;
    float StepSeconds() const override { return step; }

private:
    float step;
};

}  // namespace engine
