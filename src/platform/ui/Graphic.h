#pragma once
// Graphic: the base of everything drawn on a canvas (Image, Text, RawImage). It is also what the
// pointer hits: a graphic with raycastTarget set catches the pointer over its rectangle (whatever
// its alpha), and the event then bubbles up the hierarchy to the nearest handler.
//
// Drawn colour = color x tint (set by a Selectable's transition) with the alpha further
// multiplied by fadeAlpha (a Toggle's checkmark) and the CanvasGroup alpha above it. Game code
// owns `color`; the toolkit only ever touches the tint and the fade, so a button's tint never
// overwrites a colour the game has set.
//
// A Graphic must sit on an object created with a RectTransform; on a plain Transform it is never
// drawn or hit.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object; null when it is on none.
    Canvas* canvas() const;

    Color tintColor() const { return tint; }
    // Transition tint (Selectable); instant here, a renderer may ease towards it.
    void CrossFadeColor(Color target) { tint = target; }
    float fadeAlpha() const { return fade; }
    void CrossFadeAlpha(float alpha) { fade = Mathf::Clamp01(alpha); }
    // The colour to draw with, every multiplier applied.
    Color DrawColor() const;
    // Enabled, on an active object, on an enabled canvas, and with non-zero drawn alpha.
    bool IsVisible() const;
    // Whether the pointer can hit this graphic: active and enabled, raycastTarget, on a
    // RectTransform, and no CanvasGroup above it blocking raycasts. Masks and order are the
    // event system's business.
    bool IsRaycastable() const;

protected:
    // Keep the RectTransform's graphic slot (see RectTransform::UISlots); a derived type that
    // overrides these calls them.
    void OnEnable() override;
    void OnDisable() override;
    // Copies the Graphic settings (for CloneTo of the derived types).
    void CopyGraphicTo(Graphic& copy) const;

private:
    Color tint = Color::white();
    float fade = 1.0f;
};

}  // namespace engine
