#pragma once
// UIPlace: where a UIFactory widget goes: anchors, pivot, anchored position and size
// (sizeDelta). A size component left at kDefault (NaN) takes the widget's default size on that
// axis; any number, negative ones included, is used as given.
// Written with designated initialisers: {.position = {0, -200}, .size = {420, 110}}.
#include <limits>

#include "platform/engine/Math.h"

namespace engine {

struct UIPlace {
    static constexpr float kDefault = std::numeric_limits<float>::quiet_NaN();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 position{0, 0};
    Vector2 size{kDefault, kDefault};

    // Covers the parent, inset by `inset` on every side.
    static UIPlace Stretch(float inset = 0) { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset, -2 * inset}}; }
    // Anchored at one point of the parent with the pivot at the same fraction (a corner anchor
    // puts the widget's matching corner there).
    static UIPlace At(Vector2 anchor, Vector2 position, Vector2 size) {
        return {anchor, anchor, anchor, position, size};
    }
};

}  // namespace engine
