/*
 * Registers an enabled mask in its RectTransform's slot and reports that transform's world bounds
 * as the clip area.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Component* RectMask2D::CloneTo(GameObject& target) const { return target.AddComponent<RectMask2D>(); }

void RectMask2D::OnEnable() {
    if (auto* rt = RectTransform::Of(&transform()); rt && !rt->slots.mask) rt->slots.mask = this;
}

void RectMask2D::OnDisable() {
    // Clears the slot only if this mask holds it, so disabling a second mask leaves the first
    // registered.
    if (auto* rt = RectTransform::Of(&transform()); rt && rt->slots.mask == this) rt->slots.mask = nullptr;
}

Rect RectMask2D::ScreenClipRect() const {
    auto* rt = RectTransform::Of(&transform());
    return rt ? rt->WorldBounds() : Rect{};
}

}  // namespace engine
