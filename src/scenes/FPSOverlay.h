#pragma once
// FPSOverlay: the one frames-per-second readout of every scene (an FPSMonitor at the bottom right
// on a canvas of its own), made the first time a scene asks and kept across scene loads. It is
// shown while the stored "show FPS" choice is on; the settings switch its canvas.
namespace engine {
class Canvas;
class Scene;
}  // namespace engine

class FPSOverlay {
public:
    // The overlay's canvas: made in `scene` and kept from then on, the first time; shown as the
    // stored choice says.
    static engine::Canvas* Ensure(engine::Scene& scene);
};
