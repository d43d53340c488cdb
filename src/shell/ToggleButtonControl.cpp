/*
 * Runs a button that keeps an on/off state and can save it. Start finds the image, group and
 * button, then restores and shows the state without raising events. A click goes through
 * FireEvents, which tells the listeners and the group, and ends in ChangeStatus, which saves and
 * draws.
 */
#include "shell/ToggleButtonControl.h"

#include "core/PrefsStore.h"
#include "platform/engine/GameObject.h"
#include "shell/ToggleButtonsGroup.h"

namespace Pluginss {

void ToggleButtonControl::Start() {
    if (!imageRef) imageRef = GetComponent<engine::Image>();
    if (isGrouped && !buttonsGroup) buttonsGroup = gameObject().GetComponentInParent<ToggleButtonsGroup>();
    engine::Button* b = button();
    if (!b) b = gameObject().AddComponent<engine::Button>();
    engine::Ref<ToggleButtonControl> self(this);
    b->onClick.AddListener([self] {
        if (self) self->OnClicked();
    });
    if (SaveStatus && PrefsStore::HasKey(prefsKey))
        CurrentStatus = PrefsStore::GetBoolOrDefault(prefsKey, CurrentStatus);
    ChangeStatus(CurrentStatus);
}

void ToggleButtonControl::OnClicked() {
    if (isGrouped) {
        // A grouped click only switches on, so clicking the active member keeps it on and raises
        // OnActive again. Handlers already read true here, though the saved value is not yet
        // updated.
        CurrentStatus = true;
        FireEvents(true);
        ChangeStatus(true);
    } else {
        FireEvents(!CurrentStatus);
        ChangeStatus(!CurrentStatus);
    }
}

void ToggleButtonControl::FireEvents(bool isActive) {
    if (isActive) {
        OnActive.Invoke();
        if (isGrouped && buttonsGroup) buttonsGroup->UpdateGroup(*this);
    } else {
        OnDeactive.Invoke();
    }
}

void ToggleButtonControl::ChangeStatus(bool isActive) {
    CurrentStatus = isActive;
    // Saving precedes the image test, so a button without an image still keeps its state.
    if (SaveStatus) PrefsStore::SetBool(prefsKey, isActive);
    if (!imageRef) return;
    const engine::Color& color = isActive ? ActiveColor : DeactiveColor;
    if (!(imageRef->color == color)) imageRef->color = color;
    const engine::Sprite& sprite = isActive ? ActiveSprite : DeactiveSprite;
    if (!(imageRef->sprite == sprite)) imageRef->sprite = sprite;
}

}  // namespace Pluginss
