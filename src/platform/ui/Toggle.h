#pragma once
// Toggle: an on/off control. A click flips it (when interactable); `graphic` (the checkmark) is
// shown while it is on. In a ToggleGroup, switching one on switches the others off, and with
// allowSwitchOff false the last one on cannot be switched off by a click.
// onValueChanged is raised only when the value really changes.
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override;

    Ref<Graphic> graphic;  // the checkmark
    EventList<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    ToggleGroup* group() const { return toggleGroup.get(); }
    // Joins a group (leaving the previous one); null leaves. An "on" toggle joining switches the
    // group's others off.
    void SetGroup(ToggleGroup* newGroup);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool on = true;
    Ref<ToggleGroup> toggleGroup;
    bool registered = false;
};

}  // namespace engine
