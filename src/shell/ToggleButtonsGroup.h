#pragma once
// ToggleButtonsGroup: radio behaviour for the ToggleButtonControls below it. Switching one member
// on switches every other member off quietly (state and saved value, no events).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Pluginss {

class ToggleButtonControl;

class ToggleButtonsGroup : public engine::Component {
public:
    int CurrentIndex = 0;

    void UpdateGroup(ToggleButtonControl& member);
    std::size_t MemberCount() const { return toggleButtons.size(); }

protected:
    // Collects the active members on this object and below, in hierarchy order, numbering them.
    void Start() override;

private:
    std::vector<engine::Ref<ToggleButtonControl>> toggleButtons;
};

}  // namespace Pluginss
