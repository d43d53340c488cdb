/*
 * Keeps points and level as two stored integers, read from PrefsStore at each use, with AddPoints
 * storing the new sum before CompareLevel turns a full thousand into a level.
 */
#include "core/StatsManager.h"

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"

namespace Pluginss {

int32_t StatsManager::Points() { return PrefsStore::GetInt(PrefKeysManager::ASSET_POINTS_KEY, 0); }
int32_t StatsManager::Level() { return PrefsStore::GetInt(PrefKeysManager::CURRENT_USER_LEVEL_KEY, 1); }
float StatsManager::PointsProgressAmount() { return static_cast<float>(Points()) / 1000.0f; }

void StatsManager::AddPoints(int32_t points) {
    // Points and the level they may raise are saved together.
    PrefsStore::WriteScope scope;
    PrefsStore::SetIntAdd(PrefKeysManager::ASSET_POINTS_KEY, points);
    CompareLevel();
}

void StatsManager::CompareLevel() {
    if (Points() >= 1000) {
        // Points are cleared before LevelUp, so an OnLevelChanged handler that reads Points()
        // already sees 0, not the old total.
        ResetPoints();
        LevelUp();
    }
    OnPointsChanged.Invoke();
}

void StatsManager::ResetPoints() { PrefsStore::SetInt(PrefKeysManager::ASSET_POINTS_KEY, 0); }

void StatsManager::LevelUp() {
    PrefsStore::SetInt(PrefKeysManager::CURRENT_USER_LEVEL_KEY, Level() + 1);
    OnLevelChanged.Invoke();
}

}  // namespace Pluginss
