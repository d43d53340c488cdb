/*
 * Numbers the enabled members once at start, then switches the others off through ChangeStatus,
 * which raises no events and so cannot lead back into UpdateGroup.
 */
#include "shell/ToggleButtonsGroup.h"

#include "platform/engine/GameObject.h"
#include "shell/ToggleButtonControl.h"

namespace Pluginss {

void ToggleButtonsGroup::Start() {
    toggleButtons.clear();
    int index = 0;
    for (ToggleButtonControl* member : gameObject().GetComponentsInChildren<ToggleButtonControl>(false)) {
        if (!member->enabled()) continue;
        member->myindex = index++;
        toggleButtons.emplace_back(member);
    }
}

void ToggleButtonsGroup::UpdateGroup(ToggleButtonControl& member) {
    // Until Start has found members, a call leaves even CurrentIndex unchanged.
    if (toggleButtons.empty()) return;
    CurrentIndex = member.myindex;
    for (auto& other : toggleButtons)
        if (other && other->myindex != member.myindex) other->ChangeStatus(false);
}

}  // namespace Pluginss
