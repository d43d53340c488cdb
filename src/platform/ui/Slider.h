#pragma once
// Slider: a value between minValue and maxValue (whole numbers with wholeNumbers), shown by
// fillRect (anchored from the start edge to the value) and handleRect (anchored at the value).
// Pressing or dragging on it sets the value from the pointer position along its track: the
// parent rect of the handle (else of the fill, else the slider's own rect). A press on the handle
// keeps the grab offset, so the handle does not jump.
// value() is always within the current range and rounded when wholeNumbers is set, even when the
// range fields change after the value was set; onValueChanged is raised only when that value
// changes.
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override;

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    EventList<float> onValueChanged;

    float value() const;
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    // Lays fillRect and handleRect out for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void Start() override;

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* TrackRect() const;
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    float raw = 0;
    Vector2 grabOffset;
};

}  // namespace engine
