#pragma once
// ToggleButtonControl: an on/off button shown by the tint and sprite of its image, optionally a
// member of a ToggleButtonsGroup (radio behaviour) and optionally saved under prefsKey.
// A click raises the event lists before the state changes, so handlers still read the old
// CurrentStatus and the old saved value.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace Pluginss {

class ToggleButtonsGroup;

class ToggleButtonControl : public engine::Component {
public:
    engine::Color ActiveColor = engine::Color::white();
    engine::Color DeactiveColor = engine::Color::white();
    engine::Sprite ActiveSprite;
    engine::Sprite DeactiveSprite;
    bool CurrentStatus = true;
    bool SaveStatus = false;
    std::string prefsKey = "btnmusictoggle";
    bool isGrouped = false;
    engine::EventList<> OnActive;
    engine::EventList<> OnDeactive;
    int myindex = 0;  // set by the group
    engine::Ref<ToggleButtonsGroup> buttonsGroup;

    engine::Button* button() const { return GetComponent<engine::Button>(); }
    engine::Image* image() const { return imageRef.get(); }

    // Sets the state (saving it with SaveStatus) and shows it; raises nothing.
    void ChangeStatus(bool isActive);
    // On: OnActive, then the group's update; off: OnDeactive.
    void FireEvents(bool isActive);
    // What a click on the button does.
    void OnClicked();

protected:
    void Start() override;

private:
    engine::Ref<engine::Image> imageRef;
};

}  // namespace Pluginss
