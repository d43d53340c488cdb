/*
 * Turns the game clock into lighting and object switching. UpdateTime hands the clock to
 * UpdateLighting, which folds hour and minute into one fractional hour for ApplyHour, and to
 * ManageObjects, which gives the object groups a 12-hour time. ApplyHour writes straight to the
 * light, the sky material and the render settings and remembers nothing between calls, so hours
 * can be set in any order.
 */
#include "driving/DayNightCycleManager.h"

#include <cmath>

#include "driving/GameTimeManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace {

// `keys` must not be empty, since front() and back() are read unchecked; both Evaluate methods
// return their own default before calling this.
template <class Keys, class Lerp>
auto Sample(const Keys& keys, float t, Lerp lerp) {
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const float span = keys[i].first - keys[i - 1].first;
            // The blend factor is how far t lies between the two keys: with keys at 6 and 8, t = 7
            // gives (7 - 6) / 2 = 0.5.
            return lerp(keys[i - 1].second, keys[i].second, span > 0 ? (t - keys[i - 1].first) / span : 1.0f);
        }
    }
    return keys.back().second;
}

}  // namespace

float DayNightCycleManager::Curve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    return Sample(keys, t, [](float a, float b, float k) { return a + (b - a) * k; });
}

engine::Color DayNightCycleManager::Gradient::Evaluate(float t) const {
    if (keys.empty()) return engine::Color::white();
    return Sample(keys, t, [](engine::Color a, engine::Color b, float k) { return engine::Color::Lerp(a, b, k); });
}

void DayNightCycleManager::UpdateTime(const GameTimeManager& timeManager) {
    UpdateLighting(timeManager);
    ManageObjects(timeManager);
}

void DayNightCycleManager::UpdateLighting(const GameTimeManager& timeManager) {
    // Hour 18 with Minute 30 gives t = 18.5, so the light also moves between full hours.
    ApplyHour(static_cast<float>(timeManager.Minute) / 60.0f + static_cast<float>(timeManager.Hour));
}

void DayNightCycleManager::ApplyHour(float t) {
    if (sunLight) {
        if (!sunIntensityCurve.keys.empty()) sunLight->intensity = sunIntensityCurve.Evaluate(t);
        if (!sunColorGradient.keys.empty()) sunLight->color = sunColorGradient.Evaluate(t / 24.0f);
        if (!sunElevationCurve.keys.empty()) {
            float elevation = sunElevationCurve.Evaluate(t);
            float yaw = sunYaw;
            if (elevation < 0) {
                // The moon: across the sky from where the sun went down, never lower than 20 degrees.
                elevation = std::max(-elevation, 20.0f);
                // With the default sunYaw of -40 the moon's yaw is 140. An elevation of -50
                // becomes 50, while -5 is lifted to 20.
                yaw += 180.0f;
            }
            sunLight->transform().SetRotation(engine::Quaternion::Euler(elevation, yaw, 0));
        }
    }
    if (!ambientIntensityCurve.keys.empty())
        engine::RenderSettings::SetAmbientIntensity(ambientIntensityCurve.Evaluate(t));
    if (skyboxMaterial && !skyboxExposureCurve.keys.empty())
        skyboxMaterial->SetFloat("_Exposure", skyboxExposureCurve.Evaluate(t));
    if (!fogColorGradient.keys.empty()) engine::RenderSettings::SetFogColor(fogColorGradient.Evaluate(t / 24.0f));
    if (!fogEndCurve.keys.empty()) engine::RenderSettings::SetFogEndDistance(fogEndCurve.Evaluate(t));
}

void DayNightCycleManager::ManageObjects(const GameTimeManager& timeManager) {
    // Hours 0 and 12 both become 12, and 13 becomes 1; Period then tells the two halves of the day
    // apart.
    const int h12 = timeManager.Hour % 12 == 0 ? 12 : timeManager.Hour % 12;
    for (const TimeObjectManager& group : timeObjectManagers) group.Apply(h12, timeManager.Minute, timeManager.Period);
}
