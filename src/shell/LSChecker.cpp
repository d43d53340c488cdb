/*
 * Adjusts UI components looked up on each call: an image on this object or below for the tint, a
 * scaler on this object for the fit. Neither call does anything when its component is absent.
 */
#include "shell/LSChecker.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"

namespace Pluginss {

void LSChecker::SetColor(engine::Color color) {
    if (auto* image = gameObject().GetComponentInChildren<engine::Image>(true)) image->color = color;
}

void LSChecker::SetCanvasToFit() {
    auto* scaler = GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
}

}  // namespace Pluginss
