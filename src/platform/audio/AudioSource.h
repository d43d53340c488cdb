#pragma once
// AudioSource: plays a clip: Play, Pause/UnPause, Stop, a settable position (`time`), looping,
// pitch (speed: 2 plays twice as fast, an octave up) and one-shots laid over the clip.
//
// The playback position lives here and advances every frame by the unscaled frame time times
// the pitch (a paused game still hears its music), so headless runs report the same positions a
// player would hear. The desktop mixer follows each source: it plays from the position here and
// jumps only when `seekCount()` changes (Play, a restart, a set time).
// Disabling the source (or its object) stops it; enabling it plays the clip when `playOnAwake`.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/EnabledList.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; negative plays backwards
    bool loop = false;
    bool mute = false;  // keeps playing, silently
    bool playOnAwake = true;
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;
    float panStereo = 0;  // -1 left .. +1 right
    float spatialBlend = 0;
    int priority = 128;

    // A clip playing over the main one, from its start to its end, at volume × volumeScale.
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double time = 0;       // seconds into the one-shot clip
        std::uint64_t id = 0;  // unique per one-shot, for the mixer
    };

    bool isPlaying() const { return state == State::Playing; }
    bool isPaused() const { return state == State::Paused; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(position); }
    double timeAsDouble() const { return position; }
    // Moves the position (clamped into the clip); heard at once.
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int frame);

    // Plays the clip: from the start when it is already playing, else from `time` (0 after a Stop
    // or the end). Nothing plays without a clip.
    void Play();
    void Pause();
    void UnPause();
    // Stops the clip and its one-shots; the position goes back to 0.
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1.0f);
    const std::vector<OneShot>& oneShots() const { return shots; }

    // Plays `clip` once at a point: a temporary object that destroys itself when the clip ends.
    static AudioSource* PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

    // Bumped whenever the position jumps (the mixer re-seeks on a change).
    std::uint64_t seekCount() const { return seeks; }
    // The volume the mixer applies (source, mute and listener).
    float EffectiveVolume() const;
    // Whether the listener's pause holds this source now.
    bool HeldByListener() const;
    // Moves the position on by `seconds` of real time (the frame does this; tests may call it).
    void Advance(double seconds);

    static const std::vector<AudioSource*>& Enabled() { return enabledList.Items(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    State state = State::Stopped;
    double position = 0;
    std::uint64_t seeks = 0;
    std::vector<OneShot> shots;
    static inline std::uint64_t nextShotId = 1;
    static inline EnabledList<AudioSource> enabledList;
};

}  // namespace engine
