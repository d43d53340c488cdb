/*
 * Fades the glow between BaseColor and InterpolatingColor until PowerOn clears EngineOff; from
 * then on Update returns early and leaves the steady colour alone.
 */
#include "driving/PowerButton.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

float PowerButton::Pulse(double seconds) {
    // Folds time into one two-second period: 5.5 gives m = 1.5, a pulse of 0.5.
    const double m = std::clamp(seconds - 2.0 * std::floor(seconds / 2.0), 0.0, 2.0);
    return engine::Mathf::Clamp01(static_cast<float>(1.0 - std::fabs(m - 1.0)));
}

void PowerButton::PowerOn() {
    EngineOff = false;
    if (glowLight) glowLight->color = OnColor;
}

void PowerButton::Update() {
    if (!EngineOff || !glowLight) return;
    const float f = Pulse(engine::Time::timeAsDouble());
    glowLight->color = BaseColor + (InterpolatingColor + BaseColor * -1.0f) * f;
}
