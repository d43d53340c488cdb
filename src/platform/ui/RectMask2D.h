#pragma once
// RectMask2D: clips its descendants to its own rectangle, for drawing and for the pointer: a
// point outside the mask never hits anything below it (a scroll view's viewport carries one, so
// rows scrolled out of view are not clickable). Rotated masks clip to their screen-aligned bounds.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UIClone.h"

namespace engine {

class RectMask2D : public Component, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    // The clip rectangle in screen pixels: the screen-aligned bounds of the world corners.
    Rect ScreenClipRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
