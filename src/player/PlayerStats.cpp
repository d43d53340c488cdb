/*
 * Keeps the level labels, the bar and the progress text in step with StatsManager, through three
 * subscriptions held from OnEnable to OnDisable. The handlers read the current values from
 * StatsManager instead of taking them from the event. A level change updates the labels before
 * onLevelUp is invoked, so its listeners find the new level on screen.
 */
#include "player/PlayerStats.h"

#include <string>

#include "core/AssetsManagers.h"
#include "core/StatsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"

namespace Pluginss {

void PlayerStats::OnEnable() {
    ShowLevel();
    ShowProgress();
    pointsSubscription = StatsManager::OnPointsChanged.Subscribe([this] { HandleOnPointsChanged(); });
    levelSubscription = StatsManager::OnLevelChanged.Subscribe([this] { HandleOnLevelChanged(); });
    assetsSubscription = AssetsManagers::OnAssetsAmountChanged.Subscribe([this](Assets asset) {
        if (asset == Assets::Points) ShowProgress();
    });
}

void PlayerStats::Start() {
    ShowLevel();
    ShowProgress();
}

// The subscribed lambdas capture this, so they must be taken out by their tokens before the
// component goes away.
void PlayerStats::OnDisable() {
    StatsManager::OnPointsChanged.Unsubscribe(pointsSubscription);
    StatsManager::OnLevelChanged.Unsubscribe(levelSubscription);
    AssetsManagers::OnAssetsAmountChanged.Unsubscribe(assetsSubscription);
    pointsSubscription = levelSubscription = assetsSubscription = 0;
}

void PlayerStats::HandleOnPointsChanged() {
    engine::Debug::Log("Points Changed" + std::to_string(StatsManager::Points()) + "\n" +
                       engine::FormatGeneral(StatsManager::PointsProgressAmount()));
    ShowProgress();
}

void PlayerStats::HandleOnLevelChanged() {
    ShowLevel();
    onLevelUp.Invoke();
}

void PlayerStats::ShowLevel() {
    const std::string level = std::to_string(StatsManager::Level());
    for (auto& label : LevelTexts)
        if (label) label->text = level;
}

void PlayerStats::ShowProgress() {
    // A fraction: the bar takes it as it is, the text scales it, so 0.456 reads as 45.6/100.
    const float progress = StatsManager::PointsProgressAmount();
    if (FillAmount_PointsBar) FillAmount_PointsBar->Fill(progress);
    if (PointsText) PointsText->text = engine::FormatGeneral(progress * 100.0f) + "/100";
}

}  // namespace Pluginss
