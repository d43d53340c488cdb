/*
 * Derives a control's visual state from the pointer flags and interactability, and fades the
 * target graphic to that state's colour. Pointer callbacks and OnEnable refresh at once, while
 * Update compares the current state with the one last applied to catch other changes. OnDisable
 * resets the flags and the tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace engine {

// Copies settings alone; the pointer flags and the applied state belong to the running instance.
void Selectable::CopySelectableTo(Selectable& copy) const {
    copy.interactable = interactable;
    copy.transition = transition;
    copy.colors = colors;
    copy.targetGraphic = targetGraphic;
}

void Selectable::RemapSelectable(const CloneMap& map) { targetGraphic = map.Remap(targetGraphic); }

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(transform()); }

// The order sets the priority: a press held while the pointer slides off still shows as Pressed,
// and Disabled outranks both.
SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown) return SelectionState::Pressed;
    if (pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Graphic* Selectable::graphic() const { return targetGraphic ? targetGraphic.get() : GetComponent<Graphic>(); }

void Selectable::RefreshTransition() {
    SelectionState state = isActiveAndEnabled() ? currentSelectionState() : SelectionState::Normal;
    // Recorded before the early returns, so that Update does not refresh again each frame when
    // there is no tint or no graphic.
    appliedState = state;
    applied = true;
    if (transition != Transition::ColorTint) return;
    Graphic* g = graphic();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pointerDown = true;
    RefreshTransition();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    pointerDown = false;
    RefreshTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
    RefreshTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
    RefreshTransition();
}

void Selectable::OnEnable() { RefreshTransition(); }

void Selectable::OnDisable() {
    // Cleared here so that a press or hover cannot linger into the next enable.
    pointerDown = pointerInside = false;
    if (transition == Transition::ColorTint)
        if (Graphic* g = graphic()) g->CrossFadeColor(Color::white());
    applied = false;
}

void Selectable::Update() {
    if (!applied || currentSelectionState() != appliedState) RefreshTransition();
}

}  // namespace engine
