#pragma once
// ObjectDragRotate: a drag sideways turns the object about its own up axis, and it keeps turning
// after the drag, slowing down to a gentle spin (a showroom turntable).
//
// A drag sets the turn rate to the pointer's horizontal movement x `rotationSpeed` (degrees a
// notification). Between drags the rate eases towards zero by half of it a second while its size
// is above 0.3; at 0.3 or less it is kept, so the object keeps spinning slowly until the next drag.
#include "platform/engine/Component.h"
#include "platform/ui/EventInterfaces.h"

class ObjectDragRotate : public engine::Component,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
public:
    float rotationSpeed = 0;
    float rotationDamping = 0;  // kept for the scene's data; the easing above is fixed
    float _rotationVelocity = 0;

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    bool dragged() const { return _dragged; }

protected:
    void Update() override;

private:
    bool _dragged = false;
};
