/*
 * Opens the application's store page when its object's button is clicked. OnEnable attaches the
 * handler and OnDisable clears it; StoreLink builds the address from the application identifier on
 * each call.
 */
#include "shell/RateUsButton.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "shell/ButtonWiring.h"

namespace Pluginss {

std::string RateUsButton::StoreLink() { return "market://details?id=" + engine::Application::identifier(); }

void RateUsButton::OnEnable() {
    engine::Ref<RateUsButton> self(this);
    ButtonWiring::Require(gameObject()).onClick.AddListener([self] {
        if (self) self->RateUs();
    });
    // Elsewhere than on Android the link is also logged on enable.
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
        engine::Debug::Log("Rate us Sat at = " + StoreLink());
}

void RateUsButton::OnDisable() { ButtonWiring::RemoveRuntimeListeners(gameObject()); }

void RateUsButton::RateUs() { engine::Application::OpenURL(StoreLink()); }

}  // namespace Pluginss
