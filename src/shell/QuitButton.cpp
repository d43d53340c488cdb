/*
 * Ends the application when its object's button is clicked; the handler checks its Ref first, so a
 * click without a live component does nothing.
 */
#include "shell/QuitButton.h"

#include "platform/engine/Application.h"
#include "shell/ButtonWiring.h"

namespace Pluginss {

void QuitButton::OnEnable() {
    engine::Ref<QuitButton> self(this);
    ButtonWiring::Require(gameObject()).onClick.AddListener([self] {
        if (self) self->Quit();
    });
}

void QuitButton::OnDisable() { ButtonWiring::RemoveRuntimeListeners(gameObject()); }

void QuitButton::Quit() { engine::Application::Quit(); }

}  // namespace Pluginss
