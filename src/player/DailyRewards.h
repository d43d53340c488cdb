#pragma once
// DailyRewards: greets a new player with the starting-grant pop-up and then offers, at most once
// per 24 hours of local clock time, a random reward of coins or points, paid into the ledger when
// the player claims it. The time of the last offer is saved under TIME_STAMP_KEY as Unix seconds.
//
// Real time comes from a WallClock: the one given in `clock`, else the Engine's.
//
// The saved time is outside data, and a bad one must never block rewards for good:
//   - a value that does not parse (or names no date) is logged and counts as "a day ago": a
//     reward is offered now and the time is saved afresh;
//   - a value more than 24 hours ahead of the clock (the clock was far ahead when it was saved)
//     is logged and re-anchored to now, so the next offer comes 24 hours from now. A value up
//     to 24 hours ahead (the clock was set back a little) is kept: no reward until the clock
//     passes it plus 24 hours, so setting the clock back never pays twice.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "platform/engine/Component.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/WallClock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

class DailyRewards : public engine::Component {
public:
    using Assets = Pluginss::Assets;

    engine::Ref<engine::GameObject> DailyRewardsObject;
    engine::Ref<engine::GameObject> RewardObject;
    engine::Ref<engine::GameObject> ObjectDisableOnReward;
    engine::Ref<engine::Text> RewardTitle;
    engine::Ref<engine::Image> DailyRewardPopupIcon;
    std::vector<engine::Sprite> AssetsIcons;  // 0: coins, 1: points
    engine::Ref<engine::GameObject> StartingReward;
    std::shared_ptr<const engine::WallClock> clock;  // null: the Engine's

    static constexpr int32_t CoinsRewards[] = {250, 500, 750, 1000, 1500, 300, 600, 450, 199};
    static constexpr int32_t PointsRewards[] = {10, 20, 25, 30};
    static constexpr Assets AssetReward[] = {Assets::Coins, Assets::Points};

    // Coins to 1000 and points to 50, as absolute values.
    void StartingRewardClaim();
    // Pays the pending reward (once: a second press pays nothing) and closes the reward panel.
    void DailyRewardClaim();
    void GenerateReward();
    void GameStartsFirstTime();

    // The saved Unix seconds as the device's local time.
    static engine::DateTime UnixTimeStampToDateTime(double seconds);
    // When the reward after one offered at `stamp` is due: the same local clock time a day later
    // (23 or 25 hours of elapsed time across a daylight-saving change), as Unix seconds.
    static int64_t NextRewardTime(int64_t stamp);

    enum class Offer { StartingGrant, Reward, Nothing };
    // What a start at `now` offers, by the saved time alone (nothing is read but the store, nothing
    // written).
    static Offer OfferAt(int64_t now);

    Assets rewardType() const { return pendingType; }
    int32_t amountOfReward() const { return pendingAmount; }
    const std::string& rewardHeading() const { return heading; }
    bool rewardPending() const { return pending; }
    int64_t timestamp() const { return stamp; }

protected:
    void Start() override;

private:
    enum class Saved { Absent, Readable, Damaged, FarAhead };
    struct Assessment {
        Offer offer;
        Saved saved;
        int64_t stamp;
    };
    static Assessment Assess(int64_t now);
    int64_t Now() const;

    int64_t stamp = 0;
    Assets pendingType = Assets::Coins;
    int32_t pendingAmount = 0;
    std::string heading;
    bool pending = false;
};
