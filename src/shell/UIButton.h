#pragma once
// UIButton: a show/hide button. With Toggle it flips every object of `objects`; otherwise it
// shows `objectsOn` and then hides `objectsOff`. UseEvents and the two event lists are authoring
// leftovers that nothing reads.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"

class UIButton : public engine::Component {
public:
    bool Toggle = false;
    bool UseEvents = false;
    std::vector<engine::Ref<engine::GameObject>> objects;
    std::vector<engine::Ref<engine::GameObject>> objectsOn;
    std::vector<engine::Ref<engine::GameObject>> objectsOff;
    engine::EventList<> OnObjectEnable;
    engine::EventList<> OnObjectDisable;

    engine::Button* button() const { return GetComponent<engine::Button>(); }
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerToken listener = 0;
};
