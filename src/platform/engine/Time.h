#pragma once
// Frame time, advanced by the Engine once per frame (fixed steps in the headless backend, so runs
// are repeatable). Inside FixedUpdate, deltaTime() reads the fixed step.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return inFixedStep ? fixedDelta : delta; }
    static float unscaledDeltaTime() { return unscaledDelta; }
    static float fixedDeltaTime() { return fixedDelta; }
    static float time() { return static_cast<float>(timeD); }
    static double timeAsDouble() { return timeD; }
    static float unscaledTime() { return static_cast<float>(unscaledTimeD); }
    static float realtimeSinceStartup() { return static_cast<float>(realtimeD); }
    static double realtimeSinceStartupAsDouble() { return realtimeD; }
    static float timeScale() { return scale; }
    static void SetTimeScale(float value) { scale = value < 0 ? 0 : value; }
    static std::int64_t frameCount() { return frames; }
    static float timeSinceLevelLoad() { return static_cast<float>(timeD - levelLoadTime); }

private:
    friend class Engine;
    static inline float delta = 0, unscaledDelta = 0, fixedDelta = 1.0f / 60.0f, scale = 1.0f;
    static inline double timeD = 0, unscaledTimeD = 0, realtimeD = 0, levelLoadTime = 0;
    static inline std::int64_t frames = 0;
    static inline bool inFixedStep = false;
};

}  // namespace engine
