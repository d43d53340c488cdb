#pragma once
// ScrollRect: moves `content` inside `viewport` (else its own rect) by dragging and by the mouse
// wheel, on the enabled axes. Movement is clamped so the content never leaves a gap at an edge
// (a content smaller than the viewport is held where its pivot puts it: at the top/left for the
// factory's content, which is pivoted top-left). With inertia, a released drag
// carries on and slows down by decelerationRate per second.
//
// normalizedPosition: 0 = left/bottom edge of the content in view, 1 = right/top edge.
// The content's bounds are taken from its rect through its scale, so a zoomed content (scaled
// RectTransform) scrolls over its zoomed size.
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIClone.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override;

    enum class MovementType { Unrestricted, Elastic, Clamped };  // Elastic behaves as Clamped

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the speed left after one second
    float scrollSensitivity = 1.0f;   // canvas units per wheel step
    EventList<Vector2> onValueChanged;

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    Vector2 velocity() const { return speed; }
    void StopMovement() { speed = {}; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData, Vector2 scrollDelta) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // Content and view bounds in the view's own space.
    bool Bounds(Rect& view, Rect& contentBounds) const;
    void SetNormalized(int axis, float value);
    // Moves the content by `delta` view units, clamped; returns the move really made.
    Vector2 MoveContent(Vector2 delta);
    Vector2 ClampOffset(Vector2 delta) const;
    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStart;
    Vector2 speed;
    Vector2 prevContentPos;
    bool tracking = false;  // prevContentPos is set
};

}  // namespace engine
