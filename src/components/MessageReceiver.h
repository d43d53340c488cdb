#pragma once
// MessageReceiver: relays the message "Message" sent to its object (SendMessage by name) to an
// event list, so code that only knows an object can reach what the scene wired to it.
#include <any>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"

class MessageReceiver : public engine::Component {
public:
    engine::EventList<> OnReceived;

    void Message() { OnReceived.Invoke(); }
    void OnMessage(std::string_view name, const std::any&) override {
        if (name == "Message") Message();
    }
};
