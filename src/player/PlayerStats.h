#pragma once
// PlayerStats: the player level on every label of LevelTexts, the progress towards the next level
// on a bar (FillAmount_PointsBar) and as "45.6/100" text, and onLevelUp when the level rises.
// On a level-up the ledger announces the level first, so the labels and onLevelUp come before
// the bar falls back.
//
// The points also change through the currency ledger (a daily reward of points, the starting
// grant), which announces nothing to StatsManager's listeners: the display follows those
// changes too, so the bar never lags the saved points.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Text.h"
#include "player/FillAmountLerp.h"

namespace Pluginss {

class PlayerStats : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> LevelTexts;
    engine::Ref<engine::Text> PointsText;
    engine::Ref<FillAmountLerp> FillAmount_PointsBar;
    engine::EventList<> onLevelUp;

    void HandleOnPointsChanged();
    void HandleOnLevelChanged();

protected:
    void OnEnable() override;
    // Shows once more: settings given after the component was enabled (a live scene) count too.
    void Start() override;
    void OnDisable() override;

private:
    void ShowLevel();
    void ShowProgress();

    engine::SubscriptionToken pointsSubscription = 0, levelSubscription = 0, assetsSubscription = 0;
};

}  // namespace Pluginss
