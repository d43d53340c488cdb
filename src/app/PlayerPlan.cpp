// The player plans. Both boot from the start-up scene like a player and act only by clicks and
// typing through the UI event system.
//
//   daily:claim    takes whatever the menu offers at this start: on a fresh save the starting
//                  grant, a day after the last offer the daily reward; reached when the
//                  balances moved by exactly what the pop-up said, or, with nothing due, when
//                  no pop-up came and the balances stayed. Run it again with --clock-shift to
//                  see the 24-hour rule from outside.
//   register:NAME  registers NAME on the first-launch panel (or, for a registered player,
//                  renames through the profile panel); reached when the name is saved, its
//                  identifier is the trimmed lower-case name and the top bar shows it. A name
//                  the game refuses ends the plan with the message the player saw.
#include <charconv>
#include <string>

#include "app/Autopilot.h"
#include "app/PlanSteps.h"
#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/StatsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/DailyRewards.h"
#include "player/RegistrationManager.h"
#include "player/RegistrationUI.h"
#include "shell/SceneHandOff.h"

namespace {

using plansteps::Click;
using plansteps::FindActiveObject;
using plansteps::SceneSettled;
using Pluginss::Assets;
using Pluginss::AssetsManagers;

// Measured against real time since start-up, so loading counts towards it as well.
constexpr float kPlanLimitSeconds = 180.0f;
// How long the menu is watched for a pop-up before "none came" counts.
constexpr float kOfferWaitSeconds = 3.0f;

// An object that is absent or inactive, or has no Text, gives the same empty string as an empty
// label; callers read empty as "no message".
std::string TextOf(const std::string& name) {
    engine::GameObject* go = FindActiveObject(name);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

// Experience as one number, so a points reward that takes a level-up still adds up.
long long Experience() { return Pluginss::StatsManager::Level() * 1000LL + Pluginss::StatsManager::Points(); }

// Works out at Begin which offer is due, notes the balances when the menu settles, then hands each
// frame to the handler for that offer. A claim takes at least two frames: one clicks and sets
// claimed, a later one compares the balances.
class DailyPlan final : public Autopilot {
public:
    int Begin() override {
        // Asked once, before the menu has run, so the expectation does not depend on what the menu
        // then shows.
        expected = DailyRewards::OfferAt(engine::Engine::Get().wallClock().UnixSeconds());
        return StartupSceneBuildIndex;
    }

    void BeforeFrame() override {
        if (Finished()) return;
        // Tested before the scene is, so a boot that never reaches a settled menu still ends the
        // plan.
        if (engine::Time::realtimeSinceStartup() > kPlanLimitSeconds)
            return Conclude(1, "autoplay: gave up waiting for the menu's offer");
        // This plan does not register; it idles until the panel is gone, and only then starts the
        // offer clock.
        if (!SceneSettled(MenuSceneBuildIndex) || FindActiveObject("RegistrationPanel")) return;
        if (!watching) {
            // Taken once, on the first settled frame, before this plan clicks anything. Later
            // frames must not refresh these values, or a payment would be compared with itself.
            watching = true;
            watchFrom = engine::Time::timeSinceLevelLoad();
            coins = AssetsManagers::Get(Assets::Coins);
            experience = Experience();
        }
        // Both readings count from the level load: watching from 0.5 s, the wait is over once the
        // level has run more than 3.5 s.
        const bool waited = engine::Time::timeSinceLevelLoad() - watchFrom > kOfferWaitSeconds;
        const bool grantShown = FindActiveObject("StartingRewardPopup") != nullptr;
        const bool rewardShown = FindActiveObject("DailyRewardClaimButton") != nullptr;
        switch (expected) {
            case DailyRewards::Offer::StartingGrant:
                return Grant(grantShown, rewardShown, waited);
            case DailyRewards::Offer::Reward:
                return Reward(grantShown, rewardShown, waited);
            case DailyRewards::Offer::Nothing:
                return Nothing(grantShown, rewardShown, waited);
        }
    }

protected:
    bool PlaysRewards() const override { return true; }

private:
    void Grant(bool grantShown, bool rewardShown, bool waited) {
        // Comes before the pop-up tests because the pop-up should be gone by now. The totals are
        // absolute, not differences, as the grant is expected only on a fresh save.
        if (claimed) {
            const int c = AssetsManagers::Get(Assets::Coins), p = AssetsManagers::Get(Assets::Points);
            if (c == 1000 && p == 50 && !grantShown)
                return Conclude(0, "autoplay: claimed the starting grant: Coins 1000, Points 50");
            return Conclude(1, "autoplay: after the starting grant Coins is " + std::to_string(c) + " and Points " +
                                   std::to_string(p));
        }
        if (rewardShown) return Conclude(1, "autoplay: a daily reward was offered on the first launch");
        // A click that does not land leaves claimed false and is tried again next frame. The wait
        // matters only while no pop-up is shown.
        if (grantShown)
            claimed = Click("StartingRewardClaimButton");
        else if (waited)
            Conclude(1, "autoplay: no starting grant on the first launch");
    }

    void Reward(bool grantShown, bool rewardShown, bool waited) {
        if (grantShown) return Conclude(1, "autoplay: the starting grant was offered again");
        // Settled before rewardShown is looked at, so a claim button that has gone after the click
        // is not taken for a missing offer.
        if (claimed) {
            // The match must be exact. With 700 coins, "Coins Bundle 500" must leave 1200. For
            // points, level 2 with 990 is 2990, and 20 more gives level 3 with 10, which is 3010,
            // so a level-up still compares equal.
            const bool paid = currency == Assets::Coins ? AssetsManagers::Get(Assets::Coins) == coins + amount
                                                        : Experience() == experience + amount;
            if (!paid) return Conclude(1, "autoplay: \"" + heading + "\" was not paid as shown");
            Click("DailyRewardCloseButton");
            const std::string balance = currency == Assets::Coins
                                            ? "Coins " + std::to_string(coins) + " -> " + std::to_string(coins + amount)
                                            : "Points +" + std::to_string(amount);
            return Conclude(0, "autoplay: claimed the daily reward \"" + heading + "\": " + balance);
        }
        if (!rewardShown) {
            if (waited) Conclude(1, "autoplay: a day has passed and no daily reward was offered");
            return;
        }
        // Read while the pop-up is still up and before the claim, since the check on a later frame
        // relies on the currency and amount found here.
        heading = TextOf("RewardTitle");
        if (!ReadHeading()) return Conclude(1, "autoplay: the reward pop-up reads \"" + heading + "\"");
        claimed = Click("DailyRewardClaimButton");
    }

    void Nothing(bool grantShown, bool rewardShown, bool waited) {
        // An unexpected pop-up fails at once, while its absence can be judged only after the full
        // wait.
        if (grantShown || rewardShown) return Conclude(1, "autoplay: a reward was offered before a day had passed");
        if (!waited) return;
        if (AssetsManagers::Get(Assets::Coins) != coins || Experience() != experience)
            return Conclude(1, "autoplay: the balances moved with no reward offered");
        // The saved time stamp gives the next due time; the message reports it as seconds from the
        // current wall clock.
        const long long next = DailyRewards::NextRewardTime(
            Pluginss::PrefsStore::GetLongOrDefault(Pluginss::PrefKeysManager::TIME_STAMP_KEY, 0));
        Conclude(0, "autoplay: no reward on offer (the next in " +
                        std::to_string(next - engine::Engine::Get().wallClock().UnixSeconds()) +
                        " s); balances unchanged: Coins " + std::to_string(coins));
    }

    // "Coins Bundle 500" or "You Got 20 Points", as the player reads it.
    bool ReadHeading() {
        // Sets currency and amount from heading. Wording that fits neither form gives false, and
        // the caller then ends the plan without claiming.
        std::string digits;
        if (heading.starts_with("Coins Bundle ")) {
            currency = Assets::Coins;
            digits = heading.substr(13);
        } else if (heading.starts_with("You Got ") && heading.ends_with(" Points")) {
            currency = Assets::Points;
            // Drops the 8 characters of "You Got " and the 7 of " Points": "You Got 20 Points" has
            // 17, which leaves 2, the "20".
            digits = heading.substr(8, heading.size() - 8 - 7);
        } else {
            return false;
        }
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
        // The number must fill the whole string, so "500x" or "1,000" is refused, as are zero,
        // negative values and one too large for an int.
        return ec == std::errc() && end == digits.data() + digits.size() && amount > 0;
    }

    DailyRewards::Offer expected = DailyRewards::Offer::Nothing;
    bool watching = false, claimed = false;
    float watchFrom = 0;
    int coins = 0, amount = 0;
    // The balances before the claim; amount and currency are what the pop-up promised on top of
    // them.
    long long experience = 0;
    Assets currency = Assets::Coins;
    std::string heading;
};

// A sequence of steps, at most one per frame. Start picks registration or renaming, and renaming
// then chooses which controls the later steps use. Until Submit, a click or typing that fails
// leaves step as it is, so it is repeated until the time limit.
class RegisterPlan final : public Autopilot {
public:
    explicit RegisterPlan(std::string playerName) : name(std::move(playerName)) {}

    int Begin() override { return StartupSceneBuildIndex; }

    void BeforeFrame() override {
        if (Finished()) return;
        if (engine::Time::realtimeSinceStartup() > kPlanLimitSeconds)
            return Conclude(1, "autoplay: gave up registering \"" + name + "\"");
        if (!SceneSettled(MenuSceneBuildIndex)) return;
        switch (step) {
            case Step::Start:
                if (FindActiveObject("RegistrationPanel")) {
                    renaming = false;
                    step = Step::Type;
                } else if (RegistrationManager::IsUserRegistered() && Click("PlayerChip")) {
                    renaming = true;
                    step = Step::Type;
                }
                return;
            case Step::Type:
                if (plansteps::TypeInto(renaming ? "NameInputRich" : "NameInput", name)) step = Step::Avatar;
                return;
            case Step::Avatar:
                // The choice made here is the avatar number 2 that Check later expects to find
                // saved.
                if (Click(renaming ? "ProfileAvatar2" : "RegistrationAvatar2")) step = Step::Submit;
                return;
            case Step::Submit: {
                // Unlike the earlier steps this one is not retried: a click that does not land is
                // taken as a refusal and ends the plan.
                if (Click(renaming ? "SaveChangesButton" : "RegisterButton")) {
                    step = Step::Check;
                    return;
                }
                // The save button stays off for a name the rules refuse or one already saved.
                const std::string why = TextOf("ProfileMessage");
                return Conclude(1, "autoplay: \"" + name + "\" cannot be saved" +
                                       (why.empty() ? std::string(" (no change)") : ": " + why));
            }
            case Step::Check:
                return Check();
        }
    }

protected:
    bool PlaysRegistration() const override { return true; }

private:
    enum class Step { Start, Type, Avatar, Submit, Check };

    // Runs on a frame after the submit click. A registration error is reported first, so the
    // player's message is given rather than a mismatch of saved values.
    void Check() {
        const std::string refused = TextOf(renaming ? "ProfileMessage" : "RegistrationError");
        if (!renaming && !refused.empty())
            return Conclude(1, "autoplay: the name \"" + name + "\" was refused: " + refused);
        using Pluginss::PrefKeysManager;
        const std::string saved = Pluginss::PrefsStore::GetString(PrefKeysManager::CURRENT_USER_NAME_KEY);
        const std::string id = Pluginss::PrefsStore::GetString(PrefKeysManager::CURRENT_USER_ID_KEY);
        const std::string shown = TextOf("PlayerName");
        // The saved and displayed names must equal the typed one exactly, case included; only the
        // identifier is compared in the form UserId gives it.
        if (saved != name || id != RegistrationManager::UserId(name) || shown != name ||
            RegistrationManager::CurrentAvatar() != 2)
            return Conclude(
                1, "autoplay: saved \"" + saved + "\" (id \"" + id + "\"), the top bar shows \"" + shown + "\"");
        // The profile shows its message on success too, so renaming needs that exact text and not
        // an empty one.
        if (renaming && refused != RegistrationUI::SavedMessage)
            return Conclude(1, "autoplay: the profile says \"" + refused + "\"");
        Conclude(0, std::string("autoplay: ") + (renaming ? "renamed to \"" : "registered \"") + name + "\" (id \"" +
                        id + "\", avatar 2), shown on the top bar");
    }

    std::string name;
    Step step = Step::Start;
    bool renaming = false;
};

}  // namespace

std::unique_ptr<Autopilot> MakePlayerPlan(const std::string& plan, std::string& error) {
    if (plan == "daily:claim") return std::make_unique<DailyPlan>();
    // The prefix is 9 characters, so "register:Ann" passes on "Ann", while a bare "register:"
    // falls through to the error. The error string is written only when null is returned.
    if (plan.starts_with("register:") && plan.size() > 9) return std::make_unique<RegisterPlan>(plan.substr(9));
    error = "unknown player plan \"" + plan + "\" (daily:claim, register:NAME with a name after the colon)";
    return nullptr;
}
