/*
 * Tracks where a clip and the one-shots laid over it have got to, as plain numbers moved by frame
 * time; no sound is produced here. Enabling puts the source in the shared enabled list, Update
 * hands the unscaled frame time to Advance, and Advance moves, wraps or ends what plays. Play,
 * UnPause, Stop and SetTime also raise the seek count, which tells whoever follows the position to
 * jump instead of running on.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
const bool registered = ProcessState::Register("AudioListener", &AudioListener::Reset);
}  // namespace

void AudioSource::SetTime(float seconds) {
    double len = clip ? clip->length() : 0.0;
    position = std::clamp(static_cast<double>(seconds), 0.0, len);
    ++seeks;
}

int AudioSource::timeSamples() const { return clip ? static_cast<int>(position * clip->frequency()) : 0; }

void AudioSource::SetTimeSamples(int frame) {
    if (!clip) return;
    SetTime(static_cast<float>(static_cast<double>(std::max(frame, 0)) / clip->frequency()));
}

void AudioSource::Play() {
    if (!clip) return;
    if (state == State::Playing) position = 0;
    if (position >= clip->length()) position = 0;
    // Played backwards from 0, the first Advance would fall below 0 and end the clip at once, so a
    // reversed clip starts at its end.
    if (pitch < 0 && position <= 0) position = clip->length();
    state = State::Playing;
    ++seeks;
}

void AudioSource::Pause() {
    if (state == State::Playing) state = State::Paused;
}

void AudioSource::UnPause() {
    if (state == State::Paused) {
        state = State::Playing;
        ++seeks;
    }
}

void AudioSource::Stop() {
    state = State::Stopped;
    position = 0;
    shots.clear();
    ++seeks;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || shot->samples() == 0) return;
    // The id comes from a counter shared by all sources, so two one-shots of the same clip stay
    // apart.
    shots.push_back({std::move(shot), volumeScale, 0.0, nextShotId++});
}

AudioSource* AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> shot, Vector3 at, float shotVolume) {
    if (!shot) return nullptr;
    GameObject* go = Engine::Get().ActiveScene().CreateGameObject("One shot audio");
    go->transform().SetPosition(at);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = shot;
    source->volume = shotVolume;
    source->Play();
    Destroy(go, shot->length());
    return source;
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0;
    float v = Mathf::Clamp01(volume);
    if (!ignoreListenerVolume) v *= AudioListener::volume();
    return v;
}

bool AudioSource::HeldByListener() const { return AudioListener::pause() && !ignoreListenerPause; }

void AudioSource::Advance(double seconds) {
    if (seconds <= 0 || HeldByListener()) return;
    if (state == State::Playing && clip) {
        const double len = clip->length();
        position += seconds * pitch;
        if (len <= 0) {
            Stop();
        } else if (position >= len || position < 0) {
            if (loop) {
                // fmod keeps the sign of its first argument: in a 10 s clip 10.5 becomes 0.5, but
                // -0.5 stays -0.5 and needs the length added to give 9.5.
                position = std::fmod(position, len);
                if (position < 0) position += len;
            } else {
                // Unlike Stop, a natural end keeps the one-shots sounding and leaves the seek
                // count alone.
                state = State::Stopped;
                position = 0;
            }
        }
    }
    // One-shots run at the source's pitch magnitude and end at their clip's end.
    const double speed = std::fabs(pitch);
    for (OneShot& s : shots) s.time += seconds * speed;
    std::erase_if(shots, [](const OneShot& s) { return s.time >= s.clip->length(); });
}

void AudioSource::OnEnable() {
    enabledList.Add(this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    enabledList.Remove(this);
    Stop();
}

void AudioSource::Update() { Advance(Time::unscaledDeltaTime()); }

}  // namespace engine
