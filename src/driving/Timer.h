#pragma once
// Timer: an elapsed-time counter in whole seconds with a "mm:ss" label (75 s shows 01:15,
// 6000 s shows 100:00). Stopped <-> Counting; the count survives StopTimer and is cleared only by
// ResetTimer. One counting routine at most: StartTimer while counting changes nothing, and a stop
// ends the count at once (no second is added after it).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"

namespace engine {
class Text;
}

class Timer : public engine::Component {
public:
    // ---- settings ----
    engine::Ref<engine::Text> TimerText;

    // ---- run time ----
    float timerseconds = 0;
    bool TimerStarts = false;

    // The most recently enabled timer.
    static inline engine::Ref<Timer> TimerInstencePrivate;
    // Once per counted second.
    static inline engine::Signal<> TimerTick;

    void StartTimer();
    void StopTimer();
    void ResetTimer();

    float time() const { return timerseconds; }
    std::string formatedtime() const { return Formated(timerseconds); }
    static std::string Formated(float seconds);

    // Of TimerInstencePrivate; 0 and "00:00" without one.
    static float TimerSeconds();
    static float TimerMinutes();
    static std::string FormatedTime();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Count();
    engine::RoutineHandle counting;
};
