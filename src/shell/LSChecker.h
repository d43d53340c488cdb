#pragma once
// LSChecker: small helpers for the canvas on its object.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Canvas.h"

namespace Pluginss {

class LSChecker : public engine::Component {
public:
    engine::Canvas* GetCanvas() const { return GetComponent<engine::Canvas>(); }
    // Tints the first image on this object or below.
    void SetColor(engine::Color color);
    // The canvas scaler here scales with the screen size, matching by expanding.
    void SetCanvasToFit();
};

}  // namespace Pluginss
