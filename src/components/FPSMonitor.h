#pragma once
// FPSMonitor: "FPS 60" on the text label of its object, refreshed once a second while enabled,
// from the last frame's real duration. Shows nothing new while `FPSCanvas` (the overlay it sits
// on) is disabled, so a hidden overlay costs no text work.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

class FPSMonitor : public engine::Component {
public:
    engine::Ref<engine::Canvas> FPSCanvas;

    // The text for a frame of `frameSeconds`: "FPS {0}", the rate rounded with halves to even.
    // Empty for a frame of no length (nothing was timed yet).
    static std::string Label(float frameSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateFPS();
    engine::Ref<engine::Text> label;
};
