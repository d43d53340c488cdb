#pragma once
// AudioListener: the ears of the scene (one, on the camera) and the master controls: `volume`
// scales everything heard, `pause` holds every source that does not ignore it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class AudioListener : public Component {
public:
    static float volume() { return masterVolume; }
    // Clamped to 0..1.
    static void SetVolume(float value) { masterVolume = Mathf::Clamp01(value); }
    static bool pause() { return paused; }
    static void SetPause(bool value) { paused = value; }
    static void Reset() {
        masterVolume = 1.0f;
        paused = false;
    }

private:
    static inline float masterVolume = 1.0f;
    static inline bool paused = false;
};

}  // namespace engine
