#pragma once
// Experience points and the player level: 1000 points a level, at most one level per AddPoints.
#include <cstdint>

#include "platform/engine/Signal.h"

namespace Pluginss {

class StatsManager {
public:
    static inline engine::Signal<> OnPointsChanged;
    static inline engine::Signal<> OnLevelChanged;

    static int32_t Points();
    static int32_t Level();  // a new player is level 1
    static float PointsProgressAmount();
    static void AddPoints(int32_t points);
    // At 1000 points or more: points back to 0 (the surplus is dropped) and one level up. In
    // every case OnPointsChanged last.
    static void CompareLevel();
    static void ResetPoints();
    static void LevelUp();
};

}  // namespace Pluginss
