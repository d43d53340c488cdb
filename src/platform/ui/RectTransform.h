#pragma once
// RectTransform: the Transform of every UI object. A rectangle placed inside its parent's
// rectangle by anchors (fractions of the parent's rectangle), a pivot (the fraction of its own
// rectangle that sits at the anchor reference point), an anchored position (offset of the pivot
// from that reference point) and a size offset (sizeDelta, added to the anchored size).
//
// Layout rule, per axis, with P the parent's rect in the parent's own space:
//   anchorMinPos = P.min + anchorMin * P.size,  anchorMaxPos = P.min + anchorMax * P.size
//   size         = (anchorMaxPos - anchorMinPos) + sizeDelta
//   localPos.xy  = lerp(anchorMinPos, anchorMaxPos, pivot) + anchoredPosition
//   rect()       = (-pivot * size, size)                       (in this object's own space)
// A RectTransform without a RectTransform parent lays out against an empty rect at its origin
// (its size is just sizeDelta) unless it carries a root Canvas, which drives it to cover the
// screen (see Canvas.h). World corners then follow through local rotation and scale exactly as
// for any Transform, so for screen-space canvases world units are screen pixels (origin
// bottom-left, +y up).
//
// Data layout: the Transform's local position stays the truth, so Transform::position(),
// SetPosition(), SetLocalPosition() and SetParent() keep working on UI objects. anchoredPosition
// is derived from it. What a RectTransform caches is the parent (and parent rect) its local
// position was last laid out against: when the parent's rect has changed since (a parent
// resized, the screen changed), the local position shifts by the move of the anchor reference
// point, so the anchored position stays put — the same rule as Unity. After SetParent(p, true)
// the world position stays; after SetParent(p, false) the anchored position does. The shift
// happens on the next layout read (any getter below, the event system's hit test, the
// renderer's walk); size-changing setters also push it down their subtree at once. Nothing here
// allocates.
//
// A new RectTransform starts at anchoredPosition (0, 0) in the parent it is first laid out under,
// unless its local x/y were already set through Transform before that first read.
#include <typeinfo>

#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask2D;

class RectTransform final : public Transform {
public:
    // Which edge an inset is measured from (SetInsetAndSizeFromParentEdge).
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform();
    ~RectTransform() override;

    Vector2 anchorMin() const { return minAnchor; }
    Vector2 anchorMax() const { return maxAnchor; }
    Vector2 pivot() const { return pivotPoint; }
    Vector2 sizeDelta() const { return deltaSize; }
    Vector2 anchoredPosition() const;
    // Anchors and pivot keep the anchored position (the rectangle moves with them), as in Unity.
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    // Anchor min/max (0,0)/(1,1), sizeDelta and anchoredPosition (0,0): covers the parent.
    void Stretch();
    // Anchored size on one axis without touching the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge, `inset` units from it, `size` units long on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // offsetMin = lower-left corner minus the lower-left anchor point, offsetMax likewise upper-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 value);
    void SetOffsetMax(Vector2 value);

    // The rectangle in this object's own space (x, y = lower-left relative to the pivot).
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space (screen pixels on an
    // overlay canvas).
    void GetWorldCorners(Vector3 corners[4]) const;
    // The axis-aligned bounds of the world corners (x, y only): on an overlay canvas, the screen
    // rectangle the object covers.
    Rect WorldBounds() const;
    static Rect BoundsOf(const Vector3 corners[4]);
    // The same four corners in this object's own space.
    void GetLocalCorners(Vector3 corners[4]) const;
    // Whether a screen point (pixels, origin bottom-left) lies inside the world quad.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // A screen point in this rectangle's own space (the inverse of the world transform, z dropped).
    Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;

    // Brings this object's local position up to date with its parents' current rects and returns
    // its rect. Every getter above does this itself; it is public for the renderer's and the
    // event system's walks, which lay a whole canvas out top-down with the parent rect in hand.
    Rect SyncLayout() const;
    // The same, with the parent's current rect supplied by a walk that already has it.
    void SyncLayoutWith(const Rect& parentRect, const Transform* parentNow) const;
    // The size this rect gets inside a parent rect of the given size.
    Vector2 SizeIn(Vector2 parentSize) const;

    // `t` as a RectTransform, or null: an exact type check, much cheaper than dynamic_cast on
    // the per-node paths (the hit test, the renderer's walk). RectTransform is final for this.
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* Of(const Transform* t) { return Of(const_cast<Transform*>(t)); }
    // Whether a screen point lies inside a convex quad of world corners (edges included; a
    // degenerate quad contains nothing).
    static bool QuadContains(const Vector3 corners[4], Vector2 point);

    // The UI components on this object, kept by the components themselves so per-node walks
    // need no type search: the enabled Graphic, CanvasGroup and RectMask2D (set while enabled on
    // an active object) and the Canvas (set from its Awake, enabled or not). One of each kind
    // per object; a second one of a kind is found by GetComponent only.
    struct UISlots {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
        Canvas* canvas = nullptr;
    };
    const UISlots& uiSlots() const { return slots; }

private:
    friend class Canvas;
    friend class CanvasGroup;
    friend class Graphic;
    friend class RectMask2D;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // The parent's rect as a layout input: the parent RectTransform's rect, or an empty rect.
    Rect ParentRect() const;
    // The screen-covering rect of a root canvas on this object, if any; false when none drives it.
    bool CanvasDrivenRect(Rect& out) const;
    // Lays out the chain from the top down to this object; returns this object's rect and, when
    // asked, the parent rect it was laid out against.
    Rect SyncChain(Rect* parentRectOut = nullptr) const;
    // Pushes a changed rect down to the children (they keep their anchored positions); stops
    // below children whose parent rect did not change.
    void SyncChildren() const;
    static void SyncSubtree(const RectTransform& node, const Rect& nodeRect);
    void ApplyCanvasDrive() const;
    // Writes the local x/y and remembers them as laid out.
    void SetLocalXY(Vector2 p) const;

    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 deltaSize{100, 100};

    // Layout cache: the parent and parent rect the local position was last laid out against.
    mutable const Transform* laidOutParent = nullptr;
    mutable Rect laidOutParentRect{};
    mutable Vector2 laidOutLocal;  // local x/y as last laid out: tells SetParent(p, false) from (p, true)
    mutable bool laidOut = false;
    UISlots slots;
};

}  // namespace engine
