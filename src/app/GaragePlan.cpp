// The garage plans: the autopilot boots from the start-up scene like a player, opens the garage
// from the menu and acts only by clicks through the UI event system.
//
//   garage:buy:N      earn money by hauling the menu's job of the day (started from its details,
//                     hauled as "job:N" does), go back to the menu, open the garage, browse to truck N, buy it, browse
//                     away and back, select it, start free driving; reached when the driving scene drives truck N and
//                     the balance fell by its price
//   garage:upgrade:K  open the upgrades of the selected truck and buy category K (its index 0..9
//                     or its name) up to level 10; reached when level 10 is saved, one more press
//                     is refused, and the balance fell by the sum of the prices the row showed
//   garage:show:N     browse to truck N and hold the view (for screenshots); reached after 20 s
//   garage:show-upgrades  open the upgrades screen and hold it; reached after 20 s
//
// The money: a plan starts on the player's balance and tops it up to exactly what it will spend
// (the truck's price less what the job pays, or the ten levels' prices), as the earnings of
// earlier play would have, so the purchase it makes is an exact-money one that leaves 0.
#include <charconv>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "app/PlanSteps.h"
#include "app/RoadPilot.h"
#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "garage/CarSelection.h"
#include "garage/UpgradeSystem.h"
#include "garage/VehicleUpgrades.h"
#include "jobs/JobsListingMenu.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneTemplates.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"
#include "shell/UIScreenFader.h"

namespace {

using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefsStore;
using Types = UpgradeSystem::UpgradeTypes;

// Simulated seconds: a career job takes a few minutes, the garage well under one.
constexpr float kPlanLimitSeconds = 900.0f;
constexpr float kHoldSeconds = 20.0f;

bool Settled(int buildIndex) { return plansteps::SceneSettled(buildIndex); }

bool Press(const std::string& name) {
    if (!RoadPilot::ClickNamed(name)) return false;
    engine::Debug::Log("autoplay: clicked " + name);
    return true;
}

// The sum of the next levels' prices of a category up to the last, by the default price rule.
int PriceOfRemainingLevels(int fromLevel) {
    UpgradeSystem::UpgradeItem item;
    int sum = 0;
    for (int level = fromLevel; level < item.MaxUpgradeLevel(); ++level) {
        const int b = level == 0 ? 1 : level;
        sum += item.PricePerUpgrade + b * item.ExtraChargePerLevel +
               item.PercentageOnLevels * ((item.PricePerUpgrade * b) / 100);
    }
    return sum;
}

class GaragePlan final : public Autopilot {
public:
    enum class Goal { Buy, Upgrade, Show, ShowUpgrades };
    GaragePlan(Goal planGoal, int planTarget) : goal(planGoal), target(planTarget) {}

    int Begin() override {
        const int balance = AssetsManagers::Get(Assets::Money);
        int spend = 0;
        // Buying earns the job's pay first; the top-up waits until the job is known.
        if (goal == Goal::Buy) return StartupSceneBuildIndex;
        if (goal == Goal::Upgrade) {
            // The selected truck's record, as the showroom will show it.
            const int selected = PrefsStore::GetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 0);
            const auto& models = DrivingSceneTemplates::TruckModels();
            const auto& m = models.at(
                selected >= 0 && selected < static_cast<int>(models.size()) ? static_cast<std::size_t>(selected) : 0);
            VehicleUpgrades record;
            record.CompanyName = m.company;
            record.ModelName = m.name;
            spend = PriceOfRemainingLevels(UpgradeSystem::StoredLevel(record, static_cast<Types>(target)));
        }
        if (balance < spend) {
            AssetsManagers::Set(Assets::Money, spend);
            engine::Debug::Log(engine::Format("autoplay: the balance is topped up from {0} to {1}", balance, spend));
        }
        return StartupSceneBuildIndex;
    }

    void BeforeFrame() override {
        if (Finished()) return;
        if (engine::Time::realtimeSinceStartup() > kPlanLimitSeconds) return Conclude(1, "autoplay: gave up " + step);
        if (step == "earning") return Earn();
        if (step == "returning to the menu") {
            if (engine::SceneManager::GetActiveScene().buildIndex() == MenuSceneBuildIndex)
                step = "waiting for the menu";
            else if (Settled(DrivingSceneBuildIndex))
                Press("MenuButton");
            return;
        }
        if (step == "waiting for the menu") return InMenu();
        if (step == "waiting for the driving scene") return InDriving();
        if (engine::SceneManager::GetActiveScene().buildIndex() != MenuSceneBuildIndex) return;
        auto* showroom = engine::FindObjectOfType<CarSelection>();
        if (!showroom || showroom->inTransition()) return;  // let the blur run, as a player would
        if (step == "browsing") return Browse(*showroom);
        if (step == "buying") return Buy(*showroom);
        if (step == "browsing away") return BrowseAway(*showroom);
        if (step == "browsing back") return BrowseBack(*showroom);
        if (step == "selecting") return Select(*showroom);
        if (step == "upgrading") return Upgrade(*showroom);
        if (step == "holding") return Hold();
    }

private:
    // The job leg: the menu's job of the day, opened and started as a player does, then hauled by
    // the job plan itself; its delivery pays the job's price.
    void StartJob() {
        auto* listing = engine::FindObjectOfType<JobsListingMenu>();
        if (!listing || !listing->hasCurrentJob) return;  // the headline shows its first job
        engine::GameObject* details = nullptr;
        engine::Engine::Get().ForEachLoadedObject(
            [&](engine::GameObject& go) {
                if (!details && go.name == "JobDetails" && go.activeInHierarchy()) details = &go;
            },
            false);
        auto* fader = details ? details->GetComponent<Pluginss::UIScreenFader>() : nullptr;
        if (!fader || fader->alphaValue() < 100) {
            if (!fader || (!fader->isFadingIn() && fader->alphaValue() <= 0)) Press("OpenJobButton");
            return;  // let it fade in, as a player would
        }
        const int job = listing->lastIndex;
        std::string error;
        earning = MakeJobPlan(std::to_string(job), error);
        if (!earning) return Conclude(1, "autoplay: the job of the day cannot be hauled: " + error);
        // What the truck costs beyond the job's pay, as earlier play would have earned it.
        const int spend = DrivingSceneTemplates::TruckModels().at(static_cast<std::size_t>(target)).price -
                          JobsManager::CurrentJob.JobPrice;
        const int balance = AssetsManagers::Get(Assets::Money);
        if (balance < spend) {
            AssetsManagers::Set(Assets::Money, spend);
            engine::Debug::Log(engine::Format("autoplay: the balance is topped up from {0} to {1}", balance, spend));
        }
        if (!Press("StartJobButton")) return;
        earning->Begin();  // it stores the job it hauls: the one just started
        step = "earning";
    }

    void Earn() {
        if (!earning->Finished()) return earning->BeforeFrame();
        if (earning->ExitCode() != 0)
            return Conclude(1, "autoplay: the job that was to earn the money was not delivered");
        step = "returning to the menu";
    }

    void InMenu() {
        if (!Settled(MenuSceneBuildIndex)) return;
        if (plansteps::PassFirstLaunchPanels(true, true)) return;
        if (goal == Goal::Buy && !earning) return StartJob();
        if (!Press("GarageButton")) return;
        startBalance = AssetsManagers::Get(Assets::Money);
        step = goal == Goal::Upgrade || goal == Goal::ShowUpgrades ? "upgrading" : "browsing";
    }

    void Browse(CarSelection& showroom) {
        const int at = showroom.CurrentSelection();
        if (at < target)
            Press("NextButton");
        else if (at > target)
            Press("PreviousButton");
        else if (goal == Goal::Show)
            HoldFrom();
        else
            step = "buying";
    }

    void Buy(CarSelection& showroom) {
        if (!showroom.NextCar().IsLocked())
            return Conclude(1, engine::Format("autoplay: truck {0} is bought already", target));
        if (!Press("BuyButton")) return;
        if (showroom.NextCar().IsLocked())
            return Conclude(1, engine::Format("autoplay: truck {0} could not be bought", target));
        step = "browsing away";
    }

    // The select button shows once the truck is shown anew.
    void BrowseAway(CarSelection& showroom) {
        if (Press(showroom.CurrentSelection() > 0 ? "PreviousButton" : "NextButton")) step = "browsing back";
    }

    void BrowseBack(CarSelection& showroom) {
        if (showroom.CurrentSelection() == target) {
            step = "selecting";
            return;
        }
        Press(showroom.CurrentSelection() < target ? "NextButton" : "PreviousButton");
    }

    void Select(CarSelection&) {
        if (PrefsStore::GetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 0) != target) {
            Press("SelectButton");
            return;
        }
        if (Press("DriveButton")) step = "waiting for the driving scene";
    }

    void Upgrade(CarSelection&) {
        engine::GameObject* panel = nullptr;
        engine::Engine::Get().ForEachLoadedObject(
            [&](engine::GameObject& go) {
                if (!panel && go.name == "UpgradesPanel" && go.activeInHierarchy()) panel = &go;
            },
            false);
        if (!panel) {
            Press("UpgradesButton");
            return;
        }
        if (goal == Goal::ShowUpgrades) return HoldFrom();
        const std::string rowName = "UpgradeRow" + engine::EnumName(static_cast<Types>(target));
        engine::Transform* row = panel->transform().Find(rowName);
        auto* system = engine::FindObjectOfType<UpgradeSystem>();
        if (!row || !system) return Conclude(1, "autoplay: the upgrades screen has no row " + rowName);
        const int level = system->GetLevel(static_cast<Types>(target));
        engine::Transform* price = row->Find("PriceText");
        engine::Transform* button = row->Find("UpgradeButton");
        if (!price || !button) return Conclude(1, "autoplay: the row " + rowName + " lacks its price or button");
        if (level < 10) {
            if (level != lastLevel) {  // one press per level: wait for the row to follow each purchase
                const std::string shown = price->gameObject().GetComponent<engine::Text>()->text;
                int value = 0;
                std::from_chars(shown.data(), shown.data() + shown.size(), value);
                if (!RoadPilot::Click(&button->gameObject())) return;
                lastLevel = level;
                spent += value;
                ++presses;
            } else if (++waited > 120) {
                return Conclude(1, engine::Format("autoplay: {0} stayed at level {1} after a press", rowName, level));
            }
            return;
        }
        // Level 10: one press more is refused and takes nothing.
        const int before = AssetsManagers::Get(Assets::Money);
        RoadPilot::Click(&button->gameObject());
        const int stored = system->GetLevel(static_cast<Types>(target));
        const int now = AssetsManagers::Get(Assets::Money);
        if (stored != 10 || now != before) return Conclude(1, "autoplay: a press past level 10 changed something");
        if (startBalance - now != spent)
            return Conclude(
                1, engine::Format("autoplay: the balance fell by {0}, the rows showed {1}", startBalance - now, spent));
        Conclude(0, engine::Format("autoplay: {0} bought up to level 10 for {1} in {2} presses",
                                   engine::EnumName(static_cast<Types>(target)), spent, presses));
    }

    void HoldFrom() {
        holdSince = engine::Time::time();
        step = "holding";
    }
    void Hold() {
        if (engine::Time::time() - holdSince >= kHoldSeconds) Conclude(0, "autoplay: the garage view was held");
    }

    void InDriving() {
        if (!Settled(DrivingSceneBuildIndex)) return;
        auto* runner = engine::FindObjectOfType<JobsManager>();
        engine::VehicleController* truck = runner ? runner->TruckController() : nullptr;
        if (!truck) return;
        const std::string expected = DrivingSceneTemplates::TruckObjectName(target);
        const int price = DrivingSceneTemplates::TruckModels().at(static_cast<std::size_t>(target)).price;
        const int now = AssetsManagers::Get(Assets::Money);
        if (truck->gameObject().name != expected || !truck->gameObject().activeInHierarchy() ||
            engine::VehicleController::ActivePlayerVehicle() != truck)
            return Conclude(1, "autoplay: the driving scene drives " + truck->gameObject().name + ", not " + expected);
        if (startBalance - now != price)
            return Conclude(1, engine::Format("autoplay: the balance fell by {0}, not by the price {1}",
                                              startBalance - now, price));
        Conclude(0, engine::Format("autoplay: the driving scene drives {0}, bought for {1}", expected, price));
    }

    Goal goal;
    int target;
    std::unique_ptr<Autopilot> earning;
    std::string step = "waiting for the menu";
    int startBalance = 0;
    int spent = 0;
    int presses = 0;
    int lastLevel = -1;
    int waited = 0;
    float holdSince = 0;
};

std::optional<int> Index(const std::string& text) {
    int value = -1;
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::unique_ptr<Autopilot> MakeGaragePlan(const std::string& arguments, std::string& error) {
    const int trucks = static_cast<int>(DrivingSceneTemplates::TruckModels().size());
    const std::string usage = engine::Format(
        " (garage:buy:N with N 1..{0}, garage:upgrade:K with K 0..9 or a category name, "
        "garage:show:N, garage:show-upgrades)",
        trucks - 1);
    if (arguments == "show-upgrades") return std::make_unique<GaragePlan>(GaragePlan::Goal::ShowUpgrades, 0);
    const auto colon = arguments.find(':');
    const std::string family = arguments.substr(0, colon);
    const std::string value = colon == std::string::npos ? std::string() : arguments.substr(colon + 1);
    if (family == "buy" || family == "show") {
        const auto n = Index(value);
        const int first = family == "buy" ? 1 : 0;  // truck 0 is free: there is nothing to buy
        if (!n || *n < first || *n >= trucks) {
            error = "garage plan needs a truck to " + family + ", got \"" + value + "\"" + usage;
            return nullptr;
        }
        return std::make_unique<GaragePlan>(family == "buy" ? GaragePlan::Goal::Buy : GaragePlan::Goal::Show, *n);
    }
    if (family == "upgrade") {
        std::optional<int> k = Index(value);
        Types byName{};
        if (!k && engine::TryParseEnum(value, true, byName)) k = static_cast<int>(byName);
        if (!k || *k < 0 || *k >= engine::EnumCount<Types>()) {
            error = "garage plan needs an upgrade category, got \"" + value + "\"" + usage;
            return nullptr;
        }
        return std::make_unique<GaragePlan>(GaragePlan::Goal::Upgrade, *k);
    }
    error = "unknown garage plan \"garage:" + arguments + "\"" + usage;
    return nullptr;
}
