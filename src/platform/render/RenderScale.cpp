#include "platform/render/RenderScale.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ProcessState.h"

namespace engine {

namespace {
const bool registered = ProcessState::Register("RenderScale", &RenderScale::Reset);

// Over this share of the budget the scale steps down; a step up must be predicted under the
// lower share. The gap between the two is the hysteresis.
constexpr double kOverBudget = 0.95, kRoomToGrow = 0.85;
}  // namespace

void RenderScale::SetScale(float value) { chosen = std::isnan(value) ? kMax : std::clamp(value, kMin, kMax); }

QualityProfile QualityProfile::ForLevel(int level) {
    QualityProfile p;
    if (level <= 1) {
        p.shadows = false;
        p.fog = false;
        p.specular = false;
        p.maxScale = 0.7f;
    } else if (level <= 3) {
        p.shadowMapSize = 512;
        p.shadowDistance = 50.0f;
        p.specular = false;
        p.maxScale = 0.85f;
    }
    return p;
}

int QualityProfile::ShadowMapSizeAt(float renderScale) const {
    const float scale = std::clamp(renderScale, RenderScale::kMin, RenderScale::kMax);
    const int steps = static_cast<int>(std::lround(static_cast<float>(shadowMapSize) * scale / 256.0f));
    return std::min(shadowMapSize, std::max(1, steps) * 256);
}

float DynamicResolution::Update(double frameMs, int targetFps, float ceiling) {
    ceiling = std::clamp(ceiling, RenderScale::kMin, RenderScale::kMax);
    if (current > ceiling) Restart(ceiling);  // the player lowered the ceiling: follow at once
    if (!(frameMs >= 0) || std::isinf(frameMs)) return current;
    sum += frameMs;
    if (++frames < kWindow) return current;
    const double mean = sum / frames;
    sum = 0;
    frames = 0;
    const double budget = 1000.0 / (targetFps > 0 ? targetFps : 60);
    float next = current;
    if (mean > budget * kOverBudget) {
        // Far over budget: as far down as the pixel count says, two steps at most a time.
        const double fit = current * std::sqrt(budget * kOverBudget / mean);
        next = current - std::clamp(static_cast<float>(current - fit), kStep, 2 * kStep);
    } else {
        const float up = std::min(current + kStep, ceiling);
        const double grown = mean * (up / current) * (up / current);
        if (up > current && grown < budget * kRoomToGrow) next = up;
    }
    // Whole steps from the top, so the same scales come back and the offscreen target is reused.
    next = std::round(next / kStep) * kStep;
    current = std::clamp(next, RenderScale::kMin, ceiling);
    return current;
}

}  // namespace engine
