/*
 * Turns the screen size and the scaler's settings into one scale factor. CurrentScale feeds the
 * live screen size to ComputeScale, which stores nothing, so changed settings count from the next
 * call.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace engine {

Component* CanvasScaler::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<CanvasScaler>();
    c->uiScaleMode = uiScaleMode;
    c->scaleFactor = scaleFactor;
    c->referenceResolution = referenceResolution;
    c->screenMatchMode = screenMatchMode;
    c->matchWidthOrHeight = matchWidthOrHeight;
    return c;
}

float CanvasScaler::ComputeScale(float screenWidth, float screenHeight) const {
    float scale = 1.0f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        scale = scaleFactor;
    } else {
        // Keeps the ratios below positive, which the divisions and log2 rely on.
        if (screenWidth <= 0 || screenHeight <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
            return 1.0f;
        // For 2560 x 1080 against 1920 x 1080, sx is 1.33 and sy is 1: Expand takes 1, Shrink
        // takes 1.33.
        float sx = screenWidth / referenceResolution.x, sy = screenHeight / referenceResolution.y;
        switch (screenMatchMode) {
            case ScreenMatchMode::Expand:
                scale = std::min(sx, sy);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(sx, sy);
                break;
            case ScreenMatchMode::MatchWidthOrHeight: {
                // Blend in log space, so 0.5 between a 2x and a 0.5x ratio gives 1x.
                float m = Mathf::Clamp01(matchWidthOrHeight);
                scale = std::pow(2.0f, std::log2(sx) * (1 - m) + std::log2(sy) * m);
                break;
            }
        }
    }
    // Also covers ConstantPixelSize, where scaleFactor is used unchecked: 0, a negative number or
    // NaN ends up as 1.
    return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

float CanvasScaler::CurrentScale() const {
    return ComputeScale(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

}  // namespace engine
