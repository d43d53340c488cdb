#pragma once
// ButtonHotkey: a key that clicks the Button on the same object, as a click at its centre would:
// only when the button is on screen, on top there (no panel or overlay covers it) and
// interactable. It stands back while a text field has the keyboard.
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"

namespace engine {

class ButtonHotkey : public Component {
public:
    KeyCode key = KeyCode::None;

protected:
    void Update() override;
};

}  // namespace engine
