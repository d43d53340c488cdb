/*
 * Counts whole seconds in a coroutine and shows them on an optional label. StartTimer launches
 * Count, which adds a second after each wait, and the static readers go through the timer enabled
 * last.
 */
#include "driving/Timer.h"

#include <cmath>

#include "platform/engine/Format.h"
#include "platform/ui/Text.h"

std::string Timer::Formated(float seconds) {
    // NaN and infinity must go before the casts below, which are undefined for them.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const auto minutes = static_cast<long long>(std::floor(seconds / 60.0f));
    const auto rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
    return engine::FormatPadded(minutes, 2) + ":" + engine::FormatPadded(rest, 2);
}

float Timer::TimerSeconds() { return TimerInstencePrivate ? TimerInstencePrivate->timerseconds : 0.0f; }
float Timer::TimerMinutes() { return TimerSeconds() / 60.0f; }
std::string Timer::FormatedTime() { return TimerInstencePrivate ? TimerInstencePrivate->formatedtime() : Formated(0); }

void Timer::OnEnable() { TimerInstencePrivate = engine::Ref<Timer>(this); }

// Deactivation ends the routine; a later start must begin a new one.
void Timer::OnDisable() {
    TimerStarts = false;
    counting = {};
}

void Timer::StartTimer() {
    if (TimerStarts) return;
    TimerStarts = true;
    counting = StartRoutine(Count());
}

void Timer::StopTimer() {
    TimerStarts = false;
    // Clearing the flag is not enough: Count tests it only before a wait, so a pending wait would
    // still add its second.
    StopRoutine(counting);
    counting = {};
}

void Timer::ResetTimer() {
    timerseconds = 0;
    if (TimerText) TimerText->text = formatedtime();
}

engine::Routine Timer::Count() {
    while (TimerStarts) {
        co_await engine::Wait(1.0f);
        timerseconds += 1;
        // Listeners already read the new second, and a listener's ResetTimer still reaches the
        // label, which is written afterwards.
        TimerTick.Invoke();
        if (TimerText) TimerText->text = formatedtime();
    }
}
