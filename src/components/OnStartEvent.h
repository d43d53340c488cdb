#pragma once
// OnStartEvent: runs OnStart `DelayAfterStart` seconds after the object starts (a scene's opening
// cue).
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Routine.h"

class OnStartEvent : public engine::Component {
public:
    engine::EventList<> OnStart;
    float DelayAfterStart = 0;

protected:
    void Start() override { StartRoutine(Fire()); }

private:
    engine::Routine Fire() {
        co_await engine::Wait(DelayAfterStart);
        OnStart.Invoke();
    }
};
