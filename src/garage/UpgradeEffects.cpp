/*
 * Turns upgrade levels into multipliers on the vehicle's settings. SavedLevels reads the levels of
 * a truck record into an array indexed by the category's enum value, and Apply multiplies each
 * setting by one plus the gains that belong to it. A new category needs a place in Levels, a case
 * in StepPerLevel and a use in Apply.
 */
#include "garage/UpgradeEffects.h"

#include <algorithm>

#include "garage/UpgradeSystem.h"
#include "garage/VehicleUpgrades.h"
#include "platform/engine/Debug.h"
#include "platform/vehicle/VehicleController.h"

namespace UpgradeEffects {

using T = UpgradeSystemTypes::UpgradeTypes;

float StepPerLevel(T type) {
    switch (type) {
        case T::Suspensions:
            return 0.02f;
        case T::Steering:
            return 0.04f;
        case T::BrakeForce:
            return 0.03f;
        case T::RoadGrip:
            return 0.015f;
        case T::FuelTank:
            return 0.05f;
        case T::Cooler:
            return 0.01f;
        case T::Shifter:
            return 0.02f;
        case T::AirFilter:
            return 0.01f;
        case T::ThrottleBody:
            return 0.015f;
        case T::BrakePads:
            return 0.02f;
    }
    // Reached only by a value outside the enum, which then has no effect on the truck.
    return 0.0f;
}

void Apply(engine::VehicleController& vehicle, const Levels& levels) {
    auto gain = [&](T type) {
        const int level = std::clamp(levels[static_cast<std::size_t>(type)], 0, 10);
        return StepPerLevel(type) * static_cast<float>(level);
    };
    auto& s = vehicle.settings;
    s.wheel.stiffness *= 1.0f + gain(T::Suspensions);
    s.steerRate *= 1.0f + gain(T::Steering);
    // Gains on the same setting are added, not multiplied: both brake categories at level 10 give
    // 1 + 0.3 + 0.2 = 1.5.
    s.maxBrakeForce *= 1.0f + gain(T::BrakeForce) + gain(T::BrakePads);
    s.handbrakeForce *= 1.0f + gain(T::BrakePads);
    s.wheel.frictionSlip *= 1.0f + gain(T::RoadGrip);
    s.enginePower *= 1.0f + gain(T::Cooler) + gain(T::AirFilter) + gain(T::ThrottleBody);
    s.maxDriveForce *= 1.0f + gain(T::Shifter);
    // A bigger tank arrives full.
    const bool full = vehicle.fuelTank.level >= vehicle.fuelTank.capacity;
    // Fullness is tested before this line because the larger capacity would make a full tank look
    // part empty. A part-filled tank keeps its level.
    vehicle.fuelTank.capacity *= 1.0f + gain(T::FuelTank);
    if (full) vehicle.fuelTank.level = vehicle.fuelTank.capacity;
}

Levels SavedLevels(const VehicleUpgrades& record) {
    Levels levels{};
    for (T type : engine::EnumValues<T>()) {
        int level = UpgradeSystem::StoredLevel(record, type);
        if (level < 0 || level > 10) {
            engine::Debug::LogError("The saved upgrade level " + std::to_string(level) + " of " +
                                    UpgradeSystem::LevelKey(record, type) + " is out of range; it counts as " +
                                    std::to_string(std::clamp(level, 0, 10)));
            // Corrects only the returned value, for example 14 to 10 or -3 to 0; the save itself
            // is not rewritten.
            level = std::clamp(level, 0, 10);
        }
        levels[static_cast<std::size_t>(type)] = level;
    }
    return levels;
}

}  // namespace UpgradeEffects
