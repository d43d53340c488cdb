/*
 * Turns wheel movement into a slider value, then shifts the content so that the zoom centres on
 * the pointer.
 */
#include "market/MapWheelZoom.h"

#include <algorithm>

void MapWheelZoom::OnScroll(engine::PointerEventData& eventData, engine::Vector2 scrollDelta) {
    if (!zoomSlider) return;
    const float range = zoomSlider->maxValue - zoomSlider->minValue;
    // On a slider from 0 to 1 with a step of 0.1, a delta of 2 adds 0.2.
    ZoomAbout(zoomSlider->value() + scrollDelta.y * stepPerNotch * range, eventData.position);
    eventData.Use();
}

void MapWheelZoom::ZoomAbout(float value, engine::Vector2 anchor) {
    if (!zoomSlider) return;
    engine::RectTransform* content = scroll ? scroll->content.get() : nullptr;
    // Taken before the zoom, since a point's local coordinates stay the same while the content's
    // scale changes.
    const engine::Vector3 before =
        content ? content->InverseTransformPoint({anchor.x, anchor.y, 0}) : engine::Vector3{};
    // The content must be rescaled by the time this returns, or the shift below comes out as
    // nothing.
    zoomSlider->SetValue(value);
    if (!content) return;
    const engine::Vector3 after = content->TransformPoint(before);
    content->SetPosition(content->position() + engine::Vector3{anchor.x - after.x, anchor.y - after.y, 0});
    // Back inside the scroll view's limits.
    const engine::Vector2 n = scroll->normalizedPosition();
    scroll->SetNormalizedPosition({std::clamp(n.x, 0.0f, 1.0f), std::clamp(n.y, 0.0f, 1.0f)});
}
