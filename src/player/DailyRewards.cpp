/*
 * Decides at Start() whether to show the starting grant, a random reward or nothing, by comparing
 * the saved time with the clock. Assess() only reads and classifies; Start() does the logging and
 * saving. GenerateReward() rolls a reward and opens its panel, but the balance changes only in
 * DailyRewardClaim(). The pending flag links the two and lives in memory alone.
 */
#include "player/DailyRewards.h"

#include <stdexcept>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/StatsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Format.h"
#include "platform/engine/Random.h"

using Pluginss::AssetsManagers;
using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {

// Used only as the limit for a saved time ahead of the clock; the due time comes from
// NextRewardTime().
constexpr int64_t kDaySeconds = 24 * 60 * 60;

}  // namespace

engine::DateTime DailyRewards::UnixTimeStampToDateTime(double seconds) {
    return engine::DateTime(1970, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc).AddSeconds(seconds).ToLocalTime();
}

int64_t DailyRewards::NextRewardTime(int64_t saved) {
    // Local wall time plus one calendar day, back to an instant: DST days are 23 or 25 hours.
    engine::DateTime local = engine::DateTime::FromUnixSeconds(saved).ToLocalTime();
    // The day is added to the local time, before the conversion back. Saved at 18:00 on the eve of
    // a spring change, the reward is due at 18:00 the next day, 23 elapsed hours later.
    return local.AddHours(24).ToUniversalTime().ToUnixSeconds();
}

int64_t DailyRewards::Now() const { return (clock ? *clock : engine::Engine::Get().wallClock()).UnixSeconds(); }

// Sorts the saved time into one of four states, each paired with its offer, and writes nothing, so
// OfferAt() can share it with Start().
DailyRewards::Assessment DailyRewards::Assess(int64_t now) {
    if (!PrefsStore::HasKey(PrefKeysManager::TIME_STAMP_KEY)) return {Offer::StartingGrant, Saved::Absent, 0};
    int64_t saved = 0, next = 0;
    try {
        saved = PrefsStore::GetLong(PrefKeysManager::TIME_STAMP_KEY);
        next = NextRewardTime(saved);
    } catch (const std::exception&) {
        // Reached when the value does not parse or when the date arithmetic rejects it. The stamp
        // is 0 because there is no usable time to report.
        return {Offer::Reward, Saved::Damaged, 0};
    }
    // With a saved time 90000 s ahead, 90000 > 86400 gives FarAhead. One 3600 s ahead passes on to
    // the next line, where the due time is still to come, so the offer is Nothing.
    if (saved - now > kDaySeconds) return {Offer::Nothing, Saved::FarAhead, saved};
    return {now >= next ? Offer::Reward : Offer::Nothing, Saved::Readable, saved};
}

DailyRewards::Offer DailyRewards::OfferAt(int64_t now) { return Assess(now).offer; }

void DailyRewards::Start() {
    const int64_t now = Now();
    const Assessment assessment = Assess(now);
    stamp = assessment.stamp;
    switch (assessment.saved) {
        case Saved::Absent:
            GameStartsFirstTime();
            // Saving the time here makes the key present, so the next start no longer takes the
            // first-run path, and the first daily reward falls due a day from now.
            PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, now);
            return;
        case Saved::Damaged:
            engine::Debug::LogError("DailyRewards: the saved time of the last reward (" +
                                    std::string(PrefKeysManager::TIME_STAMP_KEY) + " = \"" +
                                    PrefsStore::GetString(PrefKeysManager::TIME_STAMP_KEY) +
                                    "\") is not a time; offering today's reward now");
            // Goes on to the offer below, which overwrites the damaged value with the current
            // time.
            break;
        case Saved::FarAhead:
            engine::Debug::LogError("DailyRewards: the saved time of the last reward lies " +
                                    std::to_string(stamp - now) +
                                    " s ahead of the clock; the next reward comes 24 hours from now");
            stamp = now;
            PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, now);
            return;
        case Saved::Readable:
            break;
    }
    if (assessment.offer != Offer::Reward) return;
    // The day runs from the offer, not from the claim: the time is saved before the reward is even
    // rolled, so another start within that day offers nothing.
    stamp = now;
    PrefsStore::SetLong(PrefKeysManager::TIME_STAMP_KEY, now);
    GenerateReward();
}

void DailyRewards::GameStartsFirstTime() {
    if (StartingReward) StartingReward->SetActive(true);
}

void DailyRewards::StartingRewardClaim() {
    PrefsStore::WriteScope save;  // both balances or neither
    // Set rather than Add, so repeating the claim cannot pile up grants.
    AssetsManagers::Set(Assets::Coins, 1000);
    AssetsManagers::Set(Assets::Points, 50);
}

void DailyRewards::GenerateReward() {
    // The type is drawn first and the amount second, from that type's own table. The upper bound
    // has to be exclusive, as the valid indexes are 0 and 1.
    pendingType = AssetReward[engine::Random::Range(0, 2)];
    engine::Debug::Log("Rewarding=" + engine::EnumName(pendingType));
    int icon = 0;
    if (pendingType == Assets::Points) {
        pendingAmount = PointsRewards[engine::Random::Range(0, static_cast<int>(std::size(PointsRewards)))];
        heading = engine::Format("You Got {0} Points", pendingAmount);
        icon = 1;
    } else {
        pendingAmount = CoinsRewards[engine::Random::Range(0, static_cast<int>(std::size(CoinsRewards)))];
        heading = engine::Format("Coins Bundle {0}", pendingAmount);
    }
    pending = true;
    // With too few sprites the popup keeps the icon it had; the reward itself is unaffected.
    if (DailyRewardPopupIcon && icon < static_cast<int>(AssetsIcons.size()))
        DailyRewardPopupIcon->sprite = AssetsIcons[icon];
    if (RewardTitle) RewardTitle->text = heading;
    if (DailyRewardsObject) DailyRewardsObject->SetActive(true);
    if (ObjectDisableOnReward) ObjectDisableOnReward->SetActive(false);
    if (RewardObject) RewardObject->SetActive(true);
}

void DailyRewards::DailyRewardClaim() {
    // The panel closes before the pending check, so a press with nothing to pay still dismisses
    // it.
    if (ObjectDisableOnReward) ObjectDisableOnReward->SetActive(true);
    if (RewardObject) RewardObject->SetActive(false);
    // A double tap on the claim button must not pay twice.
    if (!pending) return;
    // Cleared ahead of the payment, so a claim arriving again from here on finds nothing pending.
    pending = false;
    PrefsStore::WriteScope save;  // the pay and the level-up it brings, together
    AssetsManagers::Add(pendingType, pendingAmount);
    // Points share their entry with the experience points: a reward that carries them past a
    // level's 1000 takes the level-up at once rather than at the next delivery.
    if (pendingType == Assets::Points) Pluginss::StatsManager::CompareLevel();
}
