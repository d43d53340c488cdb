/*
 * Works out which rectangle an image draws: DrawRect takes the layout rectangle, fits it to the
 * sprite's aspect if asked, then cuts it to the fill amount.
 */
#include "platform/ui/Image.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Component* Image::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<Image>();
    CopyGraphicTo(*c);
    c->sprite = sprite;
    c->type = type;
    c->fillMethod = fillMethod;
    c->fillOrigin = fillOrigin;
    c->fillClockwise = fillClockwise;
    c->preserveAspect = preserveAspect;
    c->amount = amount;
    return c;
}

void Image::SetFillAmount(float value) { amount = std::isnan(value) ? 0.0f : Mathf::Clamp01(value); }

Rect Image::FitAspect(Rect r, float aspect) {
    // A 200 x 100 rectangle with aspect 1 is too wide, so the width becomes 100 and x moves by 50.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
    return r;
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    // The size checks keep FitAspect from dividing by a zero height.
    if (preserveAspect && sprite && r.width > 0 && r.height > 0) r = FitAspect(r, sprite.aspect());
    if (type == Type::Filled) {
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * amount;
            // Filling from the right moves the left edge: width 200 at 0.25 leaves 50, starting
            // 150 further along.
            if (fillOrigin == OriginRight) r.x += r.width - w;
            r.width = w;
        } else if (fillMethod == FillMethod::Vertical) {
            float h = r.height * amount;
            if (fillOrigin == OriginTop) r.y += r.height - h;
            r.height = h;
        }
    }
    return r;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite || sprite.size.x <= 0 || sprite.size.y <= 0) return;
    // Moves the max anchor onto the min anchor before setting the size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite.size);
}

}  // namespace engine
