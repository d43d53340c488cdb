#pragma once
// PowerButton: the glow of the engine's power button. While the engine is off it pulses between
// two colours every two seconds (a triangle wave); PowerOn turns it a steady colour for good.
// The button itself (starting the engine) is wired in the scene.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
}

class PowerButton : public engine::Component {
public:
    bool EngineOff = true;
    engine::Color BaseColor{1, 1, 1, 1};
    engine::Color InterpolatingColor{1, 1, 1, 1};
    engine::Color OnColor{1, 0, 0, 1};
    engine::Ref<engine::Image> glowLight;

    void PowerOn();
    // The pulse at `seconds` since the game started: 0 at every even second, 1 at every odd one.
    static float Pulse(double seconds);

protected:
    void Update() override;
};
