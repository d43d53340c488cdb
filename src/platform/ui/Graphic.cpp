/*
 * Holds what drawn UI components share: registration for the hit test, the final colour and the
 * visibility checks. Enabling puts the graphic into its RectTransform's slot, where the event
 * system finds it, and disabling takes it out.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

namespace {
// Every canvas at or above `t` is enabled, and there is at least one.
bool OnEnabledCanvas(const Transform& transform) {
    bool found = false;
    for (const Transform* t = &transform; t; t = t->parent())
        if (const Canvas* canvas = Canvas::On(*t)) {
            // One disabled canvas anywhere above is enough to fail, even when a nearer one is
            // enabled.
            if (!canvas->enabled()) return false;
            found = true;
        }
    return found;
}
}  // namespace

void Graphic::OnEnable() {
    // The first graphic enabled on an object keeps the slot, and OnDisable clears it only for its
    // holder.
    if (auto* rt = RectTransform::Of(&transform()); rt && !rt->slots.graphic) rt->slots.graphic = this;
}

void Graphic::OnDisable() {
    if (auto* rt = RectTransform::Of(&transform()); rt && rt->slots.graphic == this) rt->slots.graphic = nullptr;
}

void Graphic::CopyGraphicTo(Graphic& copy) const {
    copy.color = color;
    copy.raycastTarget = raycastTarget;
    copy.tint = tint;
    copy.fade = fade;
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(&transform()); }

Canvas* Graphic::canvas() const { return Canvas::FindFor(transform()); }

Color Graphic::DrawColor() const {
    Color c{color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    // Alphas multiply: colour 0.8, tint 1, fade 0.5 and group 0.5 draw at 0.2.
    c.a *= fade * CanvasGroup::EffectiveAlpha(transform());
    return c;
}

bool Graphic::IsVisible() const {
    return isActiveAndEnabled() && rectTransform() && OnEnabledCanvas(transform()) && DrawColor().a > 0;
}

bool Graphic::IsRaycastable() const {
    return isActiveAndEnabled() && raycastTarget && rectTransform() && OnEnabledCanvas(transform()) &&
           CanvasGroup::AllowsRaycasts(transform());
}

}  // namespace engine
