#pragma once
// Image: a sprite (or a plain rectangle when it has none) stretched over the rectangle, tinted by
// the colour. Filled images draw only a part of the sprite: fillAmount (always kept in 0..1) of it
// along the fill method, from the fill origin.
#include "platform/engine/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIClone.h"

namespace engine {

class Image : public Graphic, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left; Radial90/180 name the corner/edge.
    static constexpr int OriginLeft = 0, OriginRight = 1;
    static constexpr int OriginBottom = 0, OriginTop = 1;
    static constexpr int Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3;

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return amount; }
    // Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float value);

    // The part of the rectangle to draw, in this object's own space: the rect itself, narrowed to
    // the sprite's aspect (centred) with preserveAspect, then cut down to the fill for a
    // Horizontal or Vertical Filled image. Radial fills draw a sector of the full rect, which the
    // renderer cuts from fillAmount, fillOrigin and fillClockwise.
    Rect DrawRect() const;
    // The largest rectangle of the given aspect (width / height) centred in r.
    static Rect FitAspect(Rect r, float aspect);
    // Makes the size match the sprite's native size (anchors unchanged).
    void SetNativeSize();

private:
    float amount = 1.0f;
};

}  // namespace engine
