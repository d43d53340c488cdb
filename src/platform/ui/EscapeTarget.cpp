#include "platform/ui/EscapeTarget.h"

#include <algorithm>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"

namespace engine {

void EscapeTarget::OnEnable() {
    // Opened again: on top again.
    open.erase(std::remove(open.begin(), open.end(), this), open.end());
    open.push_back(this);
}

void EscapeTarget::OnDisable() { open.erase(std::remove(open.begin(), open.end(), this), open.end()); }

bool EscapeTarget::HandledThisFrame() { return handledFrame == Time::frameCount(); }

void EscapeTarget::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape) || Top() != this) return;
    // One dialog per press: the one under it must not close in the same frame.
    if (handledFrame == Time::frameCount()) return;
    if (EventSystem::Current().KeysTakenByTextField()) return;
    handledFrame = Time::frameCount();
    if (onEscape) onEscape();
}

}  // namespace engine
