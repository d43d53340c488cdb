#pragma once
// ToggleGroup: at most one of its toggles is on. With allowSwitchOff false it also keeps one on:
// when the group starts with none on, its first toggle is switched on, and a click on the one
// that is on leaves it on. Toggles join through Toggle::SetGroup; only enabled toggles on active
// objects are members.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/UIClone.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The first toggle that is on; null when none.
    Toggle* GetFirstActiveToggle() const;
    // Switches every member but `toggle` off.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // With allowSwitchOff false and no member on: switches the first on. With several on: keeps
    // the first. Start calls it.
    void EnsureValidState();

protected:
    void Start() override;

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    std::vector<Ref<Toggle>> toggles;
};

}  // namespace engine
