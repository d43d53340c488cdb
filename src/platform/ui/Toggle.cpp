/*
 * Holds an on/off value, shows it through the graphic's alpha and keeps it in step with an
 * optional group. Clicks and both setters end in one private method, which consults the group
 * before it raises the event. The registered flag records whether the toggle is in the group's
 * member list; joining happens on enable or through SetGroup, leaving on disable or through
 * SetGroup.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ToggleGroup.h"

namespace engine {

Component* Toggle::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<Toggle>();
    CopySelectableTo(*c);
    c->graphic = graphic;
    c->on = on;
    c->toggleGroup = toggleGroup;  // joins on its OnEnable
    return c;
}

void Toggle::RemapReferences(const CloneMap& map) {
    RemapSelectable(map);
    graphic = map.Remap(graphic);
    toggleGroup = map.Remap(toggleGroup);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->CrossFadeAlpha(on ? 1.0f : 0.0f);
}

void Toggle::Set(bool value, bool notify) {
    if (on == value) return;
    bool old = on;
    on = value;
    ToggleGroup* g = toggleGroup.get();
    // The new value is stored before the group is asked, so AnyTogglesOn already counts this
    // toggle as off. Switching the last one off therefore sets it back to on, on equals old again,
    // and no event is raised.
    if (g && registered && g->isActiveAndEnabled()) {
        // Switching on turns the others off; switching the last one off is refused unless the
        // group allows it.
        if (on || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
            on = true;
            g->NotifyToggleOn(*this, notify);
        }
    }
    ShowGraphic();
    if (notify && on != old) onValueChanged.Invoke(on);
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::SetGroup(ToggleGroup* newGroup) {
    // The same group is not enough to return early: an enabled toggle that is not yet registered
    // still has to join.
    if (toggleGroup.get() == newGroup && (registered || !newGroup || !isActiveAndEnabled())) return;
    if (registered && toggleGroup) toggleGroup->Unregister(*this);
    registered = false;
    toggleGroup = Ref<ToggleGroup>(newGroup);
    if (newGroup && isActiveAndEnabled()) {
        newGroup->Register(*this);
        registered = true;
        if (on && newGroup->isActiveAndEnabled()) newGroup->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!on);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // The flag stops a second registration when SetGroup has already joined the group.
    if (toggleGroup && !registered) {
        toggleGroup->Register(*this);
        registered = true;
        // Joining at start-up sorts the group out quietly: no handler runs before the scene starts.
        if (on && toggleGroup->isActiveAndEnabled()) toggleGroup->NotifyToggleOn(*this, false);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (registered && toggleGroup) toggleGroup->Unregister(*this);
    registered = false;
    Selectable::OnDisable();
}

void Toggle::Start() { ShowGraphic(); }

}  // namespace engine
