/*
 * Turns an engine's reported state into the pitch and volume of a looping AudioSource. Each Update
 * asks the probe for the state, Target maps it to wanted values through the gearbox of
 * EngineSpeed, and the current values ease towards them before going to the source.
 */
#include "platform/audio/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

AudioSource* EngineSound::Source() { return source ? source.get() : GetComponent<AudioSource>(); }

EngineSound::Revs EngineSound::EngineSpeed(float speedShare, int gears) {
    const float speed = Mathf::Clamp01(speedShare);
    // Each gear sweeps the upper part of the rev range, so the note climbs, drops at a shift and
    // climbs again; higher gears sit a little higher.
    const int n = std::max(gears, 1);
    const float band = speed * static_cast<float>(n);
    // With 6 gears at half speed the band is 3.0: index 3, shown as gear 4, at the bottom of its
    // sweep. At full speed the cap holds index 5.
    const float gear = std::min(std::floor(band), static_cast<float>(n - 1));
    const float within = Mathf::Clamp01(band - gear);
    Revs revs;
    revs.gear = static_cast<int>(gear) + 1;
    // Around that shift the share falls from about 0.85 to 0.36.
    revs.rpm = speed <= 0.01f ? 0.0f : 0.7f * (0.3f + 0.7f * within) + 0.3f * speed;
    return revs;
}

void EngineSound::Target(const State& state, float& pitch, float& volume) const {
    if (!state.running) {
        pitch = idlePitch;
        volume = 0;
        return;
    }
    const float load = Mathf::Clamp01(state.load);
    const float rpm = EngineSpeed(state.speed, gears).rpm;
    pitch = idlePitch + (maxPitch - idlePitch) * rpm;
    volume = idleVolume + (fullLoadVolume - idleVolume) * std::max(load, rpm * 0.5f);
}

void EngineSound::Start() {
    if (AudioSource* s = Source()) {
        currentPitch = s->pitch;
        currentVolume = 0;
        s->volume = 0;
    }
}

void EngineSound::Update() {
    AudioSource* s = Source();
    if (!s || !probe) return;
    const State state = probe();
    float pitch = idlePitch, volume = 0;
    Target(state, pitch, volume);
    // Independent of frame rate: at response 5, one frame of 0.1 s closes 39 % of the gap to a
    // steady target, as do two of 0.05 s.
    const float k = 1.0f - std::exp(-response * Time::unscaledDeltaTime());
    currentPitch += (pitch - currentPitch) * k;
    currentVolume += (volume - currentVolume) * k;
    s->pitch = currentPitch;
    s->volume = currentVolume;
    if (state.running && !s->isPlaying() && s->clip) {
        s->loop = true;
        s->Play();
    } else if (!state.running && s->isPlaying() && currentVolume < 0.01f) {
        s->Stop();
    }
}

}  // namespace engine
