/*
 * Scrolls a content rect under a view rect by changing its anchoredPosition. Drag, wheel and glide
 * moves go through MoveContent, which drops disabled axes and lets ClampOffset correct the rest;
 * the normalized setters compute a target position directly. Both routes rely on Bounds, which
 * measures content and view in the view's space. LateUpdate estimates speed during a drag, glides
 * after it, pulls the content back into range and raises onValueChanged if the position differs
 * from the last frame's. OnDrag works from the start points that OnBeginDrag stores, so it does
 * nothing without it.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

Component* ScrollRect::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<ScrollRect>();
    c->content = content;
    c->viewport = viewport;
    c->horizontal = horizontal;
    c->vertical = vertical;
    c->movementType = movementType;
    c->inertia = inertia;
    c->decelerationRate = decelerationRate;
    c->scrollSensitivity = scrollSensitivity;
    return c;
}

// CloneTo copies both references as they are; this swaps them through the map.
void ScrollRect::RemapReferences(const CloneMap& map) {
    content = map.Remap(content);
    viewport = map.Remap(viewport);
}

// Null when no viewport is set and the object's own transform is not a RectTransform.
RectTransform* ScrollRect::ViewRect() const {
    return viewport ? viewport.get() : dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* vr = ViewRect();
    if (!content || !vr) return false;
    Vector3 corners[4];
    content->GetWorldCorners(corners);  // lays out the viewport's chain too when it is the parent
    vr->SyncLayout();
    view = vr->rect();
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        Vector2 p = vr->InverseTransformPoint(corners[i]).xy();
        // The first corner seeds all four limits. Comparing every corner, rather than trusting
        // their order, keeps the box right for a rotated or flipped content.
        if (i == 0 || p.x < x0) x0 = p.x;
        if (i == 0 || p.x > x1) x1 = p.x;
        if (i == 0 || p.y < y0) y0 = p.y;
        if (i == 0 || p.y > y1) y1 = p.y;
    }
    contentBounds = {x0, y0, x1 - x0, y1 - y0};
    // A content smaller than the view counts as view-sized, placed by its pivot, so it rests
    // against the edge its pivot names.
    Vector2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        float excess = Size(view, a) - Size(contentBounds, a);
        if (excess <= 0) continue;
        float& min = a == 0 ? contentBounds.x : contentBounds.y;
        float& size = a == 0 ? contentBounds.width : contentBounds.height;
        // Example: a view of height 100 and a content spanning 60 to 100 with pivot y 1 give an
        // excess of 60, so the box becomes 0 to 100 and already matches the view.
        min -= excess * At(pivot, a);
        size = Size(view, a);
    }
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Rect view, cb;
    if (!Bounds(view, cb)) return {};
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        float hidden = Size(cb, a) - Size(view, a);
        // With nothing hidden the division below would blow up, so the answer is 0, or 1 if the
        // content sits below the view's minimum.
        if (hidden <= 0.0001f)
            At(out, a) = Min(view, a) > Min(cb, a) + 0.0001f ? 1.0f : 0.0f;
        else
            At(out, a) = (Min(view, a) - Min(cb, a)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalized(int axis, float value) {
    Rect view, cb;
    if (!Bounds(view, cb)) return;
    if (movementType != MovementType::Unrestricted) value = Mathf::Clamp01(value);
    float hidden = Size(cb, axis) - Size(view, axis);
    // Inverts normalizedPosition. With the view at 0 to 100 and the content at -50 to 150, hidden
    // is 100; a value of 0.25 wants the minimum at -25, a move of +25. onValueChanged is not
    // raised here: LateUpdate notices the new position.
    float wantedMin = Min(view, axis) - value * hidden;
    float delta = wantedMin - Min(cb, axis);
    if (std::fabs(delta) <= 0.001f) return;
    Vector2 ap = content->anchoredPosition();
    At(ap, axis) += delta;
    content->SetAnchoredPosition(ap);
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    SetNormalized(0, value.x);
    SetNormalized(1, value.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

// Returns the correction to add to delta so that no gap opens on an enabled axis; zero when the
// move is fine or unrestricted.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view, cb;
    if (!Bounds(view, cb)) return offset;
    for (int a = 0; a < 2; ++a) {
        if (a == 0 ? !horizontal : !vertical) continue;
        float min = Min(cb, a) + At(delta, a), max = min + Size(cb, a);
        float maxOffset = Min(view, a) + Size(view, a) - max;
        // A negative minOffset is a gap at the left or bottom, a positive maxOffset one at the
        // right or top. With the view at 0 to 100, a content at -50 to 150 and delta 80, min
        // becomes 30 and the offset -30, which cuts the move to 50.
        float minOffset = Min(view, a) - min;
        // Vertical lists favour their top edge, horizontal ones their left edge.
        if (a == 0) {
            if (minOffset < -0.001f)
                At(offset, a) = minOffset;
            else if (maxOffset > 0.001f)
                At(offset, a) = maxOffset;
        } else {
            if (maxOffset > 0.001f)
                At(offset, a) = maxOffset;
            else if (minOffset < -0.001f)
                At(offset, a) = minOffset;
        }
    }
    return offset;
}

Vector2 ScrollRect::MoveContent(Vector2 delta) {
    if (!content) return {};
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    // A zero delta still gets corrected here, which is how LateUpdate brings a resized content
    // back in bounds.
    delta += ClampOffset(delta);
    if (delta.x == 0 && delta.y == 0) return delta;
    content->SetAnchoredPosition(content->anchoredPosition() + delta);
    return delta;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // Pressing stops a running glide, even if no drag follows.
    if (eventData.button == PointerButton::Left) speed = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    RectTransform* vr = ViewRect();
    if (!vr) return;
    dragging = true;
    // From the press, not from where the drag threshold was crossed: the content stays under
    // the finger.
    pointerStartLocal = vr->ScreenToLocalPoint(eventData.pressPosition);
    contentStart = content->anchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!dragging || eventData.button != PointerButton::Left || !isActiveAndEnabled() || !content) return;
    RectTransform* vr = ViewRect();
    Vector2 local = vr->ScreenToLocalPoint(eventData.position);
    // Measured from the drag's start instead of step by step, so clamped moves leave no drift:
    // after pulling 40 units past an edge, the first 40 units back move nothing.
    Vector2 wanted = contentStart + (local - pointerStartLocal);
    MoveContent(wanted - content->anchoredPosition());
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // speed is kept, so LateUpdate can carry the glide on.
    if (eventData.button == PointerButton::Left) dragging = false;
}

void ScrollRect::OnScroll(PointerEventData&, Vector2 scrollDelta) {
    if (!isActiveAndEnabled() || !content) return;
    // The wheel's up (+y) shows what lies above: the content moves down.
    Vector2 delta{scrollDelta.x, -scrollDelta.y};
    // With one axis enabled, the stronger wheel component drives it, so a sideways wheel can
    // scroll a vertical list too.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    MoveContent(delta * scrollSensitivity);
}

void ScrollRect::Start() {
    if (!content) return;
    prevContentPos = content->anchoredPosition();
    tracking = true;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = Time::unscaledDeltaTime();
    Vector2 pos = content->anchoredPosition();
    // Without a previous position the first frame would report a false change. This covers a
    // content assigned after Start.
    if (!tracking) {
        prevContentPos = pos;
        tracking = true;
    }
    if (dragging) {
        // Blends towards the latest speed to smooth out jitter: at 60 frames per second each frame
        // contributes about a sixth.
        if (dt > 0) speed = Vector2::Lerp(speed, (pos - prevContentPos) / dt, dt * 10);
    } else if (inertia && (speed.x != 0 || speed.y != 0) && dt > 0) {
        // The power makes the slowdown independent of frame rate: at 0.135, half a second keeps
        // about 0.37, and two such steps multiply to 0.135 again.
        float keep = std::pow(decelerationRate, dt);
        speed = speed * keep;
        // Exponential decay never reaches zero by itself, so speeds under 1 unit per second are
        // cut off.
        if (std::fabs(speed.x) < 1) speed.x = 0;
        if (std::fabs(speed.y) < 1) speed.y = 0;
        Vector2 wanted = speed * dt;
        Vector2 moved = MoveContent(wanted);
        // Hitting an edge stops the glide on that axis.
        if (std::fabs(moved.x - wanted.x) > 0.001f) speed.x = 0;
        if (std::fabs(moved.y - wanted.y) > 0.001f) speed.y = 0;
    } else if (!inertia) {
        speed = {};
    }
    if (!dragging && movementType != MovementType::Unrestricted) MoveContent({});  // content resized: back in bounds
    // Read again after the moves above, so drags, wheel steps and glide within a frame lead to one
    // notification.
    pos = content->anchoredPosition();
    if (pos != prevContentPos) onValueChanged.Invoke(normalizedPosition());
    prevContentPos = pos;
}

}  // namespace engine
