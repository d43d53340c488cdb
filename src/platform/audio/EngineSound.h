#pragma once
// EngineSound: an engine's note from its state. Each frame it asks `probe` how the engine runs
// (on or off, road speed as a share of top speed, load) and sets the AudioSource's pitch and
// volume: idle at `idlePitch`; with speed the note climbs through the gearbox (it falls back a
// little at each of `gears` shifts) up to `maxPitch`; load makes it louder. Changes are eased
// at `response` per second so the note never jumps. With the engine off the source fades out
// and stops; when it starts again the loop plays again.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class AudioSource;

class EngineSound : public Component {
public:
    struct State {
        bool running = false;
        float speed = 0;  // share of top speed, 0..1 (either direction)
        float load = 0;   // 0..1
    };

    std::function<State()> probe;
    Ref<AudioSource> source;  // empty: the AudioSource on this object
    float idlePitch = 0.8f;
    float maxPitch = 1.9f;
    int gears = 6;
    float idleVolume = 0.35f;
    float fullLoadVolume = 0.8f;
    float response = 5.0f;

    // The engine speed the note follows for a road speed (share of top speed, either
    // direction): the gear in use, 1..gears, and the share of the rev range, 0 at a standstill
    // and climbing through each gear. The speedometer shows the same figures.
    struct Revs {
        int gear = 1;
        float rpm = 0;  // 0..1
    };
    static Revs EngineSpeed(float speedShare, int gears);

    // The pitch and volume the state asks for (before easing).
    void Target(const State& state, float& pitch, float& volume) const;
    float pitch() const { return currentPitch; }
    float volume() const { return currentVolume; }

protected:
    void Start() override;
    void Update() override;

private:
    AudioSource* Source();
    float currentPitch = 0.8f;
    float currentVolume = 0;
};

}  // namespace engine
