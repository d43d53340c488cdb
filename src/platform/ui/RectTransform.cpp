/*
 * Computes UI rectangles from anchors, pivot and size, and keeps each local position in step with
 * the parent's rect. Reads are lazy: SyncChain climbs to the root or its canvas, then lays out
 * each level on the way back down, with SyncLayoutWith shifting local positions against the cached
 * parent and parent rect. Setters call SyncChain before changing a layout value, and those that
 * can alter the rect then push it to descendants through SyncChildren. Const getters can therefore
 * write the local position and the layout cache.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// Places the pivot at the origin: size 100 x 40 with pivot (0.5, 0.5) gives x -50, y -20.
Rect RectOfSize(Vector2 size, Vector2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

const RectTransform* ParentRectTransform(const Transform& t) { return RectTransform::Of(t.parent()); }

}  // namespace

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

// The point between the two anchors, at the pivot's fraction, from which the anchored position is
// measured. With a parent spanning x -100 to 100, anchors 0 and 1 and pivot 0.25, it is -100 + 200
// * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 pmin{parentRect.x, parentRect.y};
    Vector2 psize = parentRect.size();
    Vector2 amin = pmin + Mul(minAnchor, psize);
    Vector2 amax = pmin + Mul(maxAnchor, psize);
    return {amin.x + (amax.x - amin.x) * pivotPoint.x, amin.y + (amax.y - amin.y) * pivotPoint.y};
}

// Anchors 0.25 and 0.75 in a parent 200 wide with a size delta of 10 give 100 + 10 = 110. When the
// anchors coincide, the parent's size drops out.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const { return Mul(maxAnchor - minAnchor, parentSize) + deltaSize; }

bool RectTransform::CanvasDrivenRect(Rect& out) const {
    if (ParentRectTransform(*this)) return false;
    // The slot is the quick path; the component search finds a canvas that has not filled it.
    const Canvas* canvas = slots.canvas ? slots.canvas : gameObject().GetComponent<Canvas>();
    if (!canvas) return false;
    // The pivot is fixed at the centre, whatever pivotPoint says, because ApplyCanvasDrive puts
    // the object at the centre of the screen.
    out = RectOfSize(canvas->canvasSize(), {0.5f, 0.5f});
    return true;
}

void RectTransform::ApplyCanvasDrive() const {
    // A root canvas covers the screen: centred on it and scaled by the canvas scale, so one
    // canvas unit is scaleFactor pixels.
    auto* self = const_cast<RectTransform*>(this);
    const Canvas* canvas = slots.canvas ? slots.canvas : gameObject().GetComponent<Canvas>();
    float scale = canvas ? canvas->scaleFactor() : 1.0f;
    Vector3 centre{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0};
    Transform* p = parent();
    if (!p) {
        self->localPos = centre;
        self->localRot = Quaternion::identity();
        self->localScl = {scale, scale, scale};
    } else {
        // Under a plain Transform the canvas must still cover the screen, so world position and
        // rotation are set and the parent's scale is divided out: canvas scale 2 under a parent
        // scale of 4 gives local scale 0.5. A zero parent scale is left out to avoid dividing by
        // zero.
        self->SetPosition(centre);
        self->SetRotation(Quaternion::identity());
        Vector3 ps = p->lossyScale();
        auto safe = [scale](float d) { return d == 0 ? scale : scale / d; };
        self->localScl = {safe(ps.x), safe(ps.y), safe(ps.z)};
    }
    laidOut = true;
    laidOutParent = p;
}

Rect RectTransform::ParentRect() const {
    const RectTransform* p = ParentRectTransform(*this);
    return p ? p->rect() : Rect{};
}

// Works out the size from the parents' rects without updating any local position, unlike
// SyncChain.
Rect RectTransform::rect() const {
    Rect driven;
    if (CanvasDrivenRect(driven)) return driven;
    return RectOfSize(SizeIn(ParentRect().size()), pivotPoint);
}

void RectTransform::SetLocalXY(Vector2 p) const {
    auto* self = const_cast<RectTransform*>(this);
    self->localPos.x = p.x;
    self->localPos.y = p.y;
    laidOutLocal = p;
}

// Example of a resize: a centred parent grows from 200 to 300 wide and the child is anchored to
// its right edge. The reference moves from 100 to 150, so local x shifts by 50 and the anchored
// position stays the same.
void RectTransform::SyncLayoutWith(const Rect& parentRect, const Transform* parentNow) const {
    Vector2 local{localPos.x, localPos.y};
    if (!laidOut) {
        // First layout: start at anchoredPosition (0, 0) unless Transform code placed it already.
        if (local.x == 0 && local.y == 0) local = AnchorReference(parentRect);
        laidOut = true;
    } else if (parentNow == laidOutParent) {
        // The parent's rect moved or resized: keep the anchored position.
        if (!(parentRect == laidOutParentRect))
            local += AnchorReference(parentRect) - AnchorReference(laidOutParentRect);
    } else if (local == laidOutLocal) {
        // Reparented with the local position kept (SetParent(p, false)): keep the anchored
        // position, as a UI object moved into another panel expects. When SetParent kept the
        // world position instead, the local position it computed stands.
        local = AnchorReference(parentRect) + (laidOutLocal - AnchorReference(laidOutParentRect));
    }
    // With parent and rect unchanged, the current local x/y is taken as it stands, so a move made
    // through Transform becomes a new anchored position. The cache is overwritten last because the
    // cases above still need the old parent rect.
    SetLocalXY(local);
    laidOutParent = parentNow;
    laidOutParentRect = parentRect;
}

Rect RectTransform::SyncChain(Rect* parentRectOut) const {
    Rect driven;
    if (CanvasDrivenRect(driven)) {
        ApplyCanvasDrive();
        if (parentRectOut) *parentRectOut = Rect{};
        return driven;
    }
    // The parent is laid out first, so this level works from a current rect. Without a
    // RectTransform parent the input is an empty rect.
    const RectTransform* p = ParentRectTransform(*this);
    Rect parentRect = p ? p->SyncChain() : Rect{};
    SyncLayoutWith(parentRect, parent());
    if (parentRectOut) *parentRectOut = parentRect;
    return RectOfSize(SizeIn(parentRect.size()), pivotPoint);
}

Rect RectTransform::SyncLayout() const { return SyncChain(); }

void RectTransform::SyncSubtree(const RectTransform& node, const Rect& nodeRect) {
    for (Transform* child : node.Children()) {
        auto* rt = Of(child);
        // A plain Transform ends the descent: a RectTransform below it lays out against an empty
        // rect, so this node's size does not affect it.
        if (!rt) continue;
        // A child already laid out against this very rect keeps its own rect too, so its whole
        // branch can be skipped.
        if (rt->laidOut && rt->laidOutParent == &node && rt->laidOutParentRect == nodeRect) continue;
        Rect childRect;
        if (rt->CanvasDrivenRect(childRect)) continue;  // cannot happen under a RectTransform parent
        rt->SyncLayoutWith(nodeRect, &node);
        SyncSubtree(*rt, RectOfSize(rt->SizeIn(nodeRect.size()), rt->pivotPoint));
    }
}

void RectTransform::SyncChildren() const {
    if (Children().empty()) return;
    SyncSubtree(*this, SyncChain());
}

Vector2 RectTransform::anchoredPosition() const {
    Rect parentRect;
    SyncChain(&parentRect);
    return Vector2{localPos.x, localPos.y} - AnchorReference(parentRect);
}

// Children need no push here: their local positions are relative to this rect, which moves without
// changing size.
void RectTransform::SetAnchoredPosition(Vector2 value) {
    Rect parentRect;
    SyncChain(&parentRect);
    Vector2 p = AnchorReference(parentRect) + value;
    SetLocalXY(p);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Rect parentRect;
    SyncChain(&parentRect);
    // The anchored position must be measured with the old anchors and added back to the new
    // reference. Moving both anchors from the centre to the right edge of a centred parent 200
    // wide, at anchored x 10, takes local x from 10 to 110.
    Vector2 ap = Vector2{localPos.x, localPos.y} - AnchorReference(parentRect);
    minAnchor = min;
    maxAnchor = max;
    Vector2 p = AnchorReference(parentRect) + ap;
    SetLocalXY(p);
    SyncChildren();
}

void RectTransform::SetAnchorMin(Vector2 value) { SetAnchors(value, maxAnchor); }
void RectTransform::SetAnchorMax(Vector2 value) { SetAnchors(minAnchor, value); }

void RectTransform::SetPivot(Vector2 value) {
    Rect parentRect;
    SyncChain(&parentRect);
    Vector2 ap = Vector2{localPos.x, localPos.y} - AnchorReference(parentRect);
    pivotPoint = value;
    Vector2 p = AnchorReference(parentRect) + ap;
    SetLocalXY(p);
    // A new pivot leaves the size alone but shifts the rect's origin in local space, so the
    // children's reference points move.
    SyncChildren();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    SyncChain();
    deltaSize = value;
    SyncChildren();
}

void RectTransform::Stretch() {
    Rect parentRect;
    SyncChain(&parentRect);
    minAnchor = {0, 0};
    maxAnchor = {1, 1};
    deltaSize = {0, 0};
    Vector2 p = AnchorReference(parentRect);
    SetLocalXY(p);
    SyncChildren();
}

// Solves SizeIn for the delta: a width of 150 with anchors 0 and 1 in a parent 200 wide needs 150
// - 200 = -50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parentRect;
    SyncChain(&parentRect);
    Vector2 d = deltaSize;
    if (axis == Axis::Horizontal)
        d.x = size - parentRect.width * (maxAnchor.x - minAnchor.x);
    else
        d.y = size - parentRect.height * (maxAnchor.y - minAnchor.y);
    SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = minAnchor, max = maxAnchor, d = deltaSize, ap = anchoredPosition();
    // These references pick the axis to edit; the other axis keeps the values copied above.
    float& minA = vertical ? min.y : min.x;
    float& maxA = vertical ? max.y : max.x;
    float& sd = vertical ? d.y : d.x;
    float& pos = vertical ? ap.y : ap.x;
    float piv = vertical ? pivotPoint.y : pivotPoint.x;
    minA = maxA = anchor;
    sd = size;
    // The inset is turned into a pivot position. From the right edge, inset 10, size 40 and pivot
    // 0.5 give -10 - 20 = -30, which puts the right side 10 units inside the parent.
    pos = fromEnd ? -inset - size * (1 - piv) : inset + size * piv;
    SetAnchors(min, max);
    SetSizeDelta(d);
    SetAnchoredPosition(ap);
}

// For a stretched rect these are the signed margins: anchored position 0, size delta -20 and pivot
// 0.5 give offsets of 10 and -10.
Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(deltaSize, pivotPoint); }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(deltaSize, Vector2::one() - pivotPoint); }

// Moves the lower-left corner while the upper-right stays. Raising the offset by 10 shrinks the
// size by 10, and with pivot 0.5 moves the pivot by 5 to make up for it.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 ap = anchoredPosition();
    Vector2 offset = value - (ap - Mul(deltaSize, pivotPoint));
    SetSizeDelta(deltaSize - offset);
    SetAnchoredPosition(ap + Mul(offset, Vector2::one() - pivotPoint));
}

// The mirror case: growing by `offset` and moving the pivot by its own fraction of that keeps the
// lower-left corner in place.
void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 ap = anchoredPosition();
    Vector2 offset = value - (ap + Mul(deltaSize, Vector2::one() - pivotPoint));
    SetSizeDelta(deltaSize + offset);
    SetAnchoredPosition(ap + Mul(offset, pivotPoint));
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // The chain must be synced before TransformPoint, which depends on the local positions of this
    // object and its parents.
    Rect r = SyncChain();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

Rect RectTransform::WorldBounds() const {
    Vector3 c[4];
    GetWorldCorners(c);
    return BoundsOf(c);
}

// All four corners are compared because rotation can make any of them the extreme: a square of
// side 100 turned by 45 degrees has bounds about 141 wide.
Rect RectTransform::BoundsOf(const Vector3 c[4]) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsScreenPoint(Vector2 p) const {
    Vector3 c[4];
    GetWorldCorners(c);
    return QuadContains(c, p);
}

bool RectTransform::QuadContains(const Vector3 c[4], Vector2 p) {
    // Inside a convex quad: the point is on the same side of all four edges (edges included).
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = c[i].xy(), b = c[(i + 1) % 4].xy();
        // The sign tells on which side of the edge the point lies. Only agreement between edges
        // matters, so a mirrored quad with reversed winding works too.
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // Zero means the point is on the edge's line; skipping it is what counts edges as inside.
        if (cross == 0) continue;
        if (sign == 0)
            sign = cross;
        else if ((cross > 0) != (sign > 0))
            return false;
    }
    if (sign != 0) return true;
    return false;  // a degenerate (zero-area) rect is never hit
}

Vector2 RectTransform::ScreenToLocalPoint(Vector2 p) const {
    Vector3 c[4];
    GetWorldCorners(c);
    // The screen ray runs along z: meet the rect's plane, then go into local space.
    Vector3 n = Vector3::Cross(c[1] - c[0], c[3] - c[0]);
    float z = c[0].z;
    // Solves the plane equation for z at this x, y. When the rect is seen edge-on, n.z is near
    // zero and the first corner's z is used instead.
    if (std::fabs(n.z) > 1e-12f) z = c[0].z - (n.x * (p.x - c[0].x) + n.y * (p.y - c[0].y)) / n.z;
    return InverseTransformPoint({p.x, p.y, z}).xy();
}

}  // namespace engine
