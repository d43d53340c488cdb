/*
 * OnEnable subscribes Change to the button's click and keeps the token that OnDisable needs to
 * remove it again.
 */
#include "components/RandomColorOnClick.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void RandomColorOnClick::OnEnable() {
    auto* button = GetComponent<engine::Button>();
    if (!button) button = gameObject().AddComponent<engine::Button>();
    token = button->onClick.AddListener([this] { Change(); });
}

void RandomColorOnClick::OnDisable() {
    // Looked up afresh, as the button may be gone by now; a token of 0 means nothing is
    // subscribed.
    if (auto* button = GetComponent<engine::Button>(); button && token) button->onClick.RemoveListener(token);
    token = 0;
}

void RandomColorOnClick::Change() {
    auto* image = GetComponent<engine::Image>();
    // An empty list has no index to pick, so the colour stays.
    if (!image || Colors.empty()) return;
    image->color = Colors[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Colors.size())))];
}
