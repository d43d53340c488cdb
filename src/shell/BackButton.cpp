/*
 * While enabled, turns a click on its object's button into a load of the scene one build index
 * lower.
 */
#include "shell/BackButton.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "shell/ButtonWiring.h"

namespace Pluginss {

void BackButton::OnEnable() {
    engine::Ref<BackButton> self(this);
    ButtonWiring::Require(gameObject()).onClick.AddListener([self] {
        if (self) self->Back();
    });
}

// Without this, each disable and enable would add another listener and one click would call Back
// repeatedly.
void BackButton::OnDisable() { ButtonWiring::RemoveRuntimeListeners(gameObject()); }

void BackButton::Back() {
    int index = engine::SceneManager::GetActiveScene().buildIndex();
    int target = index > 0 ? index - 1 : 0;
    engine::Debug::Log("Going To =" + std::to_string(target));
    engine::SceneManager::LoadScene(target);
}

}  // namespace Pluginss
