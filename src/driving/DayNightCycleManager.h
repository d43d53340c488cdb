#pragma once
// DayNightCycleManager: the look of the hour. From the game clock's hour it sets the sun's
// intensity, colour and height, the scene's ambient intensity, the sky's exposure and the fog,
// each from a curve over the hour t in [0, 24), and switches the time-ranged object groups.
// A curve or gradient without keys leaves its value as the scene set it.
#include <utility>
#include <vector>

#include "driving/TimeObjectManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Light;
class Material;
}  // namespace engine
class GameTimeManager;

class DayNightCycleManager : public engine::Component {
public:
    using TimeObjectManager = ::TimeObjectManager;

    // Piecewise linear through its keys (sorted by t), held flat before the first and after the last.
    struct Curve {
        std::vector<std::pair<float, float>> keys;
        float Evaluate(float t) const;
    };
    struct Gradient {
        std::vector<std::pair<float, engine::Color>> keys;
        engine::Color Evaluate(float t) const;
    };

    engine::Ref<engine::Light> sunLight;
    Curve sunIntensityCurve;
    Gradient sunColorGradient;  // over t / 24
    Curve ambientIntensityCurve;
    Curve skyboxExposureCurve;
    std::shared_ptr<engine::Material> skyboxMaterial;
    std::vector<TimeObjectManager> timeObjectManagers;

    // The sun's height over the horizon in degrees by hour; below the horizon the light turns into
    // the moon, mirrored above it, so night keeps a faint light from above. Empty: the sun's
    // rotation stays as the scene set it.
    Curve sunElevationCurve;
    float sunYaw = -40.0f;  // compass direction of the light, degrees
    // The fog's colour (over t / 24) and the distance where it closes (over t).
    Gradient fogColorGradient;
    Curve fogEndCurve;

    void UpdateTime(const GameTimeManager& timeManager);
    void UpdateLighting(const GameTimeManager& timeManager);
    void ManageObjects(const GameTimeManager& timeManager);

    // Sets the lighting for hour `t` directly (the clock's UpdateLighting reads its Hour and Minute).
    void ApplyHour(float t);

    static int ConvertTo24Hour(int hour, int minute, const std::string& period) {
        return TimeObjectManager::ConvertTo24Hour(hour, minute, period);
    }
    static bool IsWithinTimeRange(int currentHour, int currentMinute, const std::string& currentPeriod, int fromHour,
                                  int fromMinute, const std::string& fromPeriod, int toHour, int toMinute,
                                  const std::string& toPeriod) {
        return TimeObjectManager::IsWithinTimeRange(currentHour, currentMinute, currentPeriod, fromHour, fromMinute,
                                                    fromPeriod, toHour, toMinute, toPeriod);
    }
};
