/*
 * Keeps a list of member toggles and switches the others off when one goes on. Control passes back
 * and forth: a toggle calls the group, and the group calls the setters of the other members, which
 * consult the group again.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Toggle.h"

namespace engine {

// Members are not copied; cloned toggles register themselves when they are enabled.
Component* ToggleGroup::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<ToggleGroup>();
    c->allowSwitchOff = allowSwitchOff;
    return c;
}

void ToggleGroup::Register(Toggle& toggle) {
    // Entries whose toggle is gone are dropped here, so the list does not fill up with empty
    // references.
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles.begin(), toggles.end(), &toggle) == toggles.end()) toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&toggle](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    for (const auto& t : toggles)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A handler may join or leave the group while this runs: work on a snapshot.
    std::vector<Ref<Toggle>> members = toggles;
    // Toggle's own calls come when `toggle` is already on and registered, so AnyTogglesOn stays
    // true and the members' switch-off is not refused.
    for (auto& t : members) {
        if (!t || t.get() == &toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

void ToggleGroup::EnsureValidState() {
    std::erase_if(toggles, [](const Ref<Toggle>& t) { return !t; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles.empty()) {
        toggles.front()->SetIsOn(true);
        return;
    }
    // The first toggle stays on throughout, which lets the later ones go off even without
    // allowSwitchOff.
    Toggle* first = GetFirstActiveToggle();
    if (!first) return;
    std::vector<Ref<Toggle>> members = toggles;
    for (auto& t : members)
        if (t && t.get() != first && t->isOn()) t->SetIsOn(false);
}

void ToggleGroup::Start() { EnsureValidState(); }

}  // namespace engine
