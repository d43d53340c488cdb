#pragma once
// Tween: one float animated from `from` to `to` over `duration` seconds through an easing curve,
// played forward or backward from wherever it stands, so a highlight that is fading in can turn
// round and fade out without a jump. What the value drives is the scene's business: `onValue`
// receives every new value (an alpha, a scale, a fill amount).
//
// States: idle (at the start or at the end, or stopped part-way), playing forward, playing
// backward. A play that reaches its end raises `onComplete` once, with the direction it ran in.
// Time is unscaled by default, so menus animate while the game is paused.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

// The eased share of the way for a share of the time, t clamped to [0, 1]; every curve gives 0
// at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

class Tween : public Component {
public:
    enum class Direction { Forward, Backward };

    float from = 0;
    float to = 1;
    float duration = 0.25f;  // seconds; 0 or less jumps to the end at once
    Ease ease = Ease::OutQuad;
    bool playOnEnable = false;  // restart forward from the beginning on every enabling
    bool useUnscaledTime = true;
    std::function<void(float)> onValue;
    EventList<Direction> onComplete;

    void PlayForward();
    void PlayBackward();
    // Leaves the value where it is.
    void Stop() { playing = false; }
    // Jumps to the start (0) or the end (1) without raising onComplete.
    void Rewind() { Seek(0); }
    void Seek(float share);

    bool isPlaying() const { return playing; }
    Direction direction() const { return heading; }
    // Share of the time elapsed, 0 (start) to 1 (end).
    float progress() const { return position; }
    float value() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Play(Direction d);
    void Apply();
    float position = 0;
    bool playing = false;
    Direction heading = Direction::Forward;
};

}  // namespace engine
