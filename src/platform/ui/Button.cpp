/*
 * Left clicks and code calls both go through Press(), which checks the button's state before
 * onClick fires. Clones take the Selectable settings, not the onClick listeners.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"

namespace engine {

Component* Button::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<Button>();
    CopySelectableTo(*c);
    return c;
}

void Button::RemapReferences(const CloneMap& map) { RemapSelectable(map); }

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

}  // namespace engine
