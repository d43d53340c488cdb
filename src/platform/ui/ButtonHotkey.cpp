/*
 * Polls its key in Update and passes the press to the event system as a click on its own object.
 */
#include "platform/ui/ButtonHotkey.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/EscapeTarget.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void ButtonHotkey::Update() {
    if (key == KeyCode::None || !Input::GetKeyDown(key)) return;
    if (EventSystem::Current().KeysTakenByTextField()) return;
    // HandledThisFrame() covers a dialog that has already closed on this press, when AnyOpen() may
    // be false again.
    if (key == KeyCode::Escape && (EscapeTarget::AnyOpen() || EscapeTarget::HandledThisFrame()))
        return;  // Escape closes the top dialog first
    EventSystem::ClickObject(gameObject());
}

}  // namespace engine
