/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. Pointer
 * presses and drags are turned into a normalized position by UpdateDrag, then flow through
 * SetNormalizedValue and SetValue into Set, which stores the value, redraws and notifies. The
 * stored number is clamped again on each read, so value() respects limits that were changed
 * afterwards.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace engine {

Component* Slider::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<Slider>();
    CopySelectableTo(*c);
    c->fillRect = fillRect;
    c->handleRect = handleRect;
    c->direction = direction;
    c->minValue = minValue;
    c->maxValue = maxValue;
    c->wholeNumbers = wholeNumbers;
    c->raw = raw;
    return c;
}

void Slider::RemapReferences(const CloneMap& map) {
    RemapSelectable(map);
    fillRect = map.Remap(fillRect);
    handleRect = map.Remap(handleRect);
}

float Slider::ClampValue(float v) const {
    // Sorted because std::clamp requires lo <= hi, and the limits may be given in reverse.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // Whole numbers round halves to even, like every other rounding of the game.
    return wholeNumbers ? RoundHalfEven(v) : v;
}

float Slider::value() const { return ClampValue(raw); }

void Slider::Set(float v, bool notify) {
    // Read before raw is overwritten. Listeners run after the redraw and only on a real change: at
    // 10 in a 0 to 10 range, setting 15 notifies nobody.
    float old = value();
    raw = ClampValue(v);
    UpdateVisuals();
    if (notify && raw != old) onValueChanged.Invoke(raw);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so it counts as 0.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

// For a horizontal slider at n = 0.3 the fill's anchors span 0 to 0.3, or 0.7 to 1 when reversed,
// and the handle's sit at 0.3 or 0.7. A Filled image stays stretched and gets n as its fill
// amount.
void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int a = axis();
    if (fillRect) {
        Vector2 min{0, 0}, max{1, 1};
        auto* fillImage = fillRect->gameObject().GetComponent<Image>();
        if (fillImage && fillImage->type == Image::Type::Filled) {
            fillImage->SetFillAmount(n);
        } else if (reversed()) {
            (a == 0 ? min.x : min.y) = 1 - n;
        } else {
            (a == 0 ? max.x : max.y) = n;
        }
        fillRect->SetAnchors(min, max);
    }
    if (handleRect) {
        Vector2 min{0, 0}, max{1, 1};
        float at = reversed() ? 1 - n : n;
        (a == 0 ? min.x : min.y) = at;
        (a == 0 ? max.x : max.y) = at;
        handleRect->SetAnchors(min, max);
    }
}

// The handle's and fill's anchors are fractions of their parent, so pointer positions must be
// measured in that same rect.
RectTransform* Slider::TrackRect() const {
    if (handleRect)
        if (auto* p = dynamic_cast<RectTransform*>(handleRect->parent())) return p;
    if (fillRect)
        if (auto* p = dynamic_cast<RectTransform*>(fillRect->parent())) return p;
    return dynamic_cast<RectTransform*>(&transform());
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    RectTransform* track = TrackRect();
    if (!track) return;
    Rect r = track->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vector2 local = track->ScreenToLocalPoint(eventData.position) - grabOffset;
    // With a track starting at -100, 200 long, a pointer at 50 and a grab offset of 10, n is (40 +
    // 100) / 200 = 0.7, or 0.3 when reversed.
    float n = axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    n = Mathf::Clamp01(n);
    SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    // A press beside the handle must not inherit the offset of an earlier grab.
    grabOffset = {};
    if (handleRect && handleRect->ContainsScreenPoint(eventData.position)) {
        // Grabbing the handle keeps the point under the finger: no jump to the pointer.
        Rect h = handleRect->rect();
        Vector2 inHandle = handleRect->ScreenToLocalPoint(eventData.position) - h.center();
        grabOffset = axis() == 0 ? Vector2{inHandle.x, 0} : Vector2{0, inHandle.y};
        return;
    }
    UpdateDrag(eventData);
}

// Lets the handle follow from the first small movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(eventData);
}

// Redraws without notifying, so fields assigned directly show up.
void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::Start() { UpdateVisuals(); }

}  // namespace engine
