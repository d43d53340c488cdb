/*
 * Moves a share of elapsed time between 0 and 1 and reports the eased value to a callback. Play
 * sets the heading without touching the position, so a reversal carries on from the same value;
 * Update then steps the position and applies it. Easing happens only in value(), so position stays
 * linear in time: at 0.4, OutQuad gives 0.64.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::OutBack: {
            // Overshoots by about 10 % before settling.
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            // u runs from -1 to 0; the curve peaks near 1.1 at t of about 0.58, then falls back to
            // 1.
            const float u = t - 1;
            return t >= 1 ? 1.0f : 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

float Tween::value() const { return from + (to - from) * Evaluate(ease, position); }

void Tween::PlayForward() { Play(Direction::Forward); }
void Tween::PlayBackward() { Play(Direction::Backward); }

void Tween::Seek(float share) {
    position = std::clamp(share, 0.0f, 1.0f);
    Apply();
}

void Tween::Play(Direction d) {
    heading = d;
    playing = true;
    if (duration <= 0) {
        // Nothing to animate: arrive now, and still say so.
        position = d == Direction::Forward ? 1.0f : 0.0f;
        playing = false;
        Apply();
        onComplete.Invoke(d);
        return;
    }
    Apply();
}

void Tween::OnEnable() {
    if (!playOnEnable) return;
    // Play continues from the current position, so a restart has to reset it first.
    position = 0;
    PlayForward();
}

void Tween::Update() {
    if (!playing) return;
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float step = dt / duration;
    position = std::clamp(position + (heading == Direction::Forward ? step : -step), 0.0f, 1.0f);
    const bool arrived = heading == Direction::Forward ? position >= 1.0f : position <= 0.0f;
    // Cleared before the callbacks, so an onComplete handler can start another play without it
    // being cancelled here.
    if (arrived) playing = false;
    Apply();
    if (arrived) onComplete.Invoke(heading);
}

void Tween::Apply() {
    if (onValue) onValue(value());
}

}  // namespace engine
