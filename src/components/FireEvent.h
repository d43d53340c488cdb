#pragma once
// FireEvent: an event list a button or an animation event fires by calling SendEvent.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

class FireEvent : public engine::Component {
public:
    engine::EventList<> OnEventFires;

    void SendEvent() { OnEventFires.Invoke(); }
};
