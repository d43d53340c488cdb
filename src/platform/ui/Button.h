#pragma once
// Button: raises onClick when clicked with the left pointer button while it is active, enabled
// and interactable. A non-interactable button still catches the pointer (nothing behind it is
// clicked), it just does not fire.
#include "platform/engine/EventList.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override;

    EventList<> onClick;

    // The click itself, as a pointer click would do it (same checks); for code and keyboard paths.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
