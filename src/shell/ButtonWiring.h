#pragma once
// The wiring the small button components share: the Button on their object, added when the
// scene gave the object none, and the removal of what they added when they are disabled.
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

namespace Pluginss {

struct ButtonWiring {
    static engine::Button& Require(engine::GameObject& go) {
        auto* button = go.GetComponent<engine::Button>();
        return button ? *button : *go.AddComponent<engine::Button>();
    }
    // Every run-time click listener of the object's button (the scene's own wiring stays).
    static void RemoveRuntimeListeners(engine::GameObject& go) {
        if (auto* button = go.GetComponent<engine::Button>()) button->onClick.RemoveAllListeners();
    }
};

}  // namespace Pluginss
