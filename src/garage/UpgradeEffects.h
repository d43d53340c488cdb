#pragma once
// UpgradeEffects: what the bought upgrade levels do to the truck on the road. Each level of a
// category adds a small fixed share to one of the vehicle's settings (a level-10 brake upgrade
// brakes 30 % harder); the engine categories together give at most a third more power.
//
//   Suspensions  wheel stiffness      +2 % a level     Cooler        engine power  +1 % a level
//   Steering     steering rate        +4 % a level     Shifter       drive force   +2 % a level
//   BrakeForce   service brake        +3 % a level     AirFilter     engine power  +1 % a level
//   RoadGrip     tyre friction        +1.5 % a level   ThrottleBody  engine power  +1.5 % a level
//   FuelTank     tank capacity        +5 % a level     BrakePads     brake + handbrake +2 % a level
//
// The levels are read when the driving scene is built; the vehicle reads its settings at its
// first physics step.
#include <array>

#include "garage/UpgradeTypes.h"

class VehicleUpgrades;

namespace engine {
class VehicleController;
}

namespace UpgradeEffects {

using Levels = std::array<int, 10>;  // by category, in UpgradeTypes order

// The share one level adds in a category.
float StepPerLevel(UpgradeSystemTypes::UpgradeTypes type);
// Applies the levels to the vehicle's settings, from the values it has now (call once, on a
// freshly built truck). Levels outside 0..10 are held to that range.
void Apply(engine::VehicleController& vehicle, const Levels& levels);
// The saved levels of the truck record; a damaged value (outside 0..10) gets an error line.
Levels SavedLevels(const VehicleUpgrades& record);

}  // namespace UpgradeEffects
