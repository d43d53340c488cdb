#pragma once
// CanvasScaler: how a root canvas on the same object turns screen pixels into canvas units. The
// game's canvases scale with the screen from a 1920 x 1080 reference, matching by expanding:
// scale = min(screenWidth / 1920, screenHeight / 1080), so the whole reference layout stays on
// screen and the canvas gains room on the longer side. The screen size is read from
// engine::Screen on every use, so a resolution change shows on the next layout read.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UIClone.h"

namespace engine {

class CanvasScaler : public Component, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    // Defaults as a freshly added scaler in Unity; UIFactory::CreateCanvas sets the game's
    // ScaleWithScreenSize + Expand.
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;  // MatchWidthOrHeight: 0 = width, 1 = height, log-blended

    // The scale for a screen of the given size (pixels). Never zero or negative: a degenerate
    // screen or reference gives 1.
    float ComputeScale(float screenWidth, float screenHeight) const;
    // The scale for engine::Screen's current size.
    float CurrentScale() const;
};

}  // namespace engine
