/*
 * Listens to the button only while enabled, so enabling it again does not stack a second listener,
 * and shows or hides objects on a click.
 */
#include "shell/UIButton.h"

#include "shell/ButtonWiring.h"

void UIButton::OnEnable() {
    engine::Ref<UIButton> self(this);
    listener = Pluginss::ButtonWiring::Require(gameObject()).onClick.AddListener([self] {
        if (self) self->OnClick();
    });
}

void UIButton::OnDisable() {
    if (auto* b = button()) b->onClick.RemoveListener(listener);
    listener = 0;
}

void UIButton::OnClick() {
    if (Toggle) {
        for (auto& go : objects)
            if (go) go->SetActive(!go->activeSelf());
        return;
    }
    for (auto& go : objectsOn)
        if (go) go->SetActive(true);
    // Hiding comes last, so an object in both lists ends up hidden.
    for (auto& go : objectsOff)
        if (go) go->SetActive(false);
}
