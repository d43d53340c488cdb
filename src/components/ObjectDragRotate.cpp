/*
 * OnDrag turns the object and stores the rate, and Update carries on from that rate once the drag
 * ends.
 */
#include "components/ObjectDragRotate.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void ObjectDragRotate::OnBeginDrag(engine::PointerEventData&) { _dragged = true; }

void ObjectDragRotate::OnEndDrag(engine::PointerEventData&) { _dragged = false; }

void ObjectDragRotate::OnDrag(engine::PointerEventData& eventData) {
    _rotationVelocity = eventData.delta.x * rotationSpeed;
    transform().Rotate({0, -_rotationVelocity, 0});
}

void ObjectDragRotate::Update() {
    // OnDrag does the turning during a drag; going on here would add a second turn.
    if (_dragged || engine::Mathf::Approximately(_rotationVelocity, 0)) return;
    // A rate of 10 over a 0.02 s frame loses 1%, leaving 9.9.
    if (std::fabs(_rotationVelocity) > 0.3f)
        _rotationVelocity -= _rotationVelocity * engine::Mathf::Clamp01(0.5f * engine::Time::deltaTime());
    transform().Rotate({0, -_rotationVelocity, 0});
}
