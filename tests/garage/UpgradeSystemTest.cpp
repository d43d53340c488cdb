// Upgrades: the record's CarID and keys, the price rule, purchases and their refusals, the rows
// and their level bars, and what the levels do on the road.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "core/PrefsStore.h"
#include "garage/CarSelection.h"
#include "garage/UpgradeEffects.h"
#include "garage/UpgradeSystem.h"
#include "garage/UpgradesUI.h"
#include "garage/VehicleUpgrades.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "shell/UIScreenFader.h"
#include "support/ShellFixture.h"

namespace {

using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefsStore;
using Types = UpgradeSystem::UpgradeTypes;
using Companies = UpgradeSystem::Companies;

class UpgradesTest : public shelltest::ShellScene {
protected:
    // The default maker and model give the CarID "LANDROVERVAG", which the tests spell out in
    // their saved keys. Changing either default would break those literals.
    VehicleUpgrades* Truck(Companies company = Companies::Land_Rover, const std::string& model = "Vag") {
        auto* record = Create("Truck")->AddComponent<VehicleUpgrades>();
        record->CompanyName = company;
        record->ModelName = model;
        return record;
    }
    // Keeps the pointer in the fixture, because Record() and the tests use it afterwards. The
    // default items are needed for a category to have a price and be bought.
    UpgradeSystem* System() {
        system = Create("UpgradeSystem")->AddComponent<UpgradeSystem>();
        system->Upgrades = UpgradeSystem::DefaultItems();
        return system;
    }
    // A row for a category, with all four widgets.
    UpgradesUI* Row(Types type) {
        engine::GameObject* row = CreateUI("Row");
        // The row is built while inactive, so its category and widgets are set before it is
        // enabled and hooks itself to the system. Tests therefore call System() before Row().
        row->SetActive(false);
        auto* ui = row->AddComponent<UpgradesUI>();
        ui->TypeOfUpgrade = type;
        engine::GameObject* b = CreateUI("UpgradeButton", &row->transform());
        b->AddComponent<engine::Image>();
        ui->UpgradeButton = b->AddComponent<engine::Button>();
        ui->ProgessBar = CreateUI("Bar", &row->transform())->AddComponent<engine::Image>();
        ui->PriceText = CreateUI("Price", &row->transform())->AddComponent<engine::Text>();
        ui->TitleText = CreateUI("Title", &row->transform())->AddComponent<engine::Text>();
        row->SetActive(true);
        return ui;
    }
    // Every report the system makes, as "ok|reason".
    void Record() {
        // Needs System() to have run. Since each report is appended in order, comparing the whole
        // vector also proves that a press reports exactly once.
        system->UpgradeCallBack.AddListener(
            [this](bool ok, const std::string& reason, const UpgradeSystem::UpgradeItem&) {
                reports.push_back(std::string(ok ? "ok|" : "no|") + reason);
            });
    }
    UpgradeSystem* system = nullptr;
    std::vector<std::string> reports;
};

TEST(VehicleUpgradesRecord, CarIdAndLevelKeys) {
    VehicleUpgrades record;
    struct Case {
        Companies company;
        const char* model;
        // The CarID is the maker's name without its underscore followed by the model, all in upper
        // case. A space inside the model is kept, as in "GMCROAD KING", and None is written out
        // like any other maker.
        const char* id;
    } cases[] = {{Companies::Land_Rover, "Vag", "LANDROVERVAG"},
                 {Companies::None, "Vag", "NONEVAG"},
                 {Companies::GMC, "Road king", "GMCROAD KING"}};
    for (const Case& c : cases) {
        record.CompanyName = c.company;
        record.ModelName = c.model;
        EXPECT_EQ(record.CarID(), c.id);
    }
    record.CompanyName = Companies::Land_Rover;
    // A lower-case model yields the same key prefix. The category after the underscore keeps its
    // own capitals, so "LANDROVERVAG_ThrottleBody" must be matched letter for letter.
    record.ModelName = "vag";
    EXPECT_EQ(UpgradeSystem::LevelKey(record, Types::Steering), "LANDROVERVAG_Steering");
    EXPECT_EQ(UpgradeSystem::LevelKey(record, Types::ThrottleBody), "LANDROVERVAG_ThrottleBody");
}

TEST_F(UpgradesTest, PriceGrowsWithTheStoredLevelAndTheFirstTwoLevelsCostTheSame) {
    Truck();
    // Levels 0 and 1 both cost 1300, and each level after that adds 300, so level 9 costs 1300 + 8
    // × 300 = 3700.
    const int expected[] = {1300, 1300, 1600, 1900, 2200, 2500, 2800, 3100, 3400, 3700};
    UpgradeSystem::UpgradeItem item;
    item.TypeOfUpgrade = Types::Cooler;
    for (int level = 0; level < 10; ++level) {
        // The item has no reference to a truck or a level. It takes both from the scene and the
        // saved values on each call, so writing the key is enough to change the price.
        PrefsStore::SetInt("LANDROVERVAG_Cooler", level);
        EXPECT_EQ(item.GetUpgradePrice(), expected[level]) << "level " << level;
    }
    // The division truncates before the percentage: 1050 at level 1 is 1050 + 100 + 20 × 10.
    item.PricePerUpgrade = 1050;
    PrefsStore::SetInt("LANDROVERVAG_Cooler", 1);
    // Integer division turns 1050 / 100 into 10, not 10.5. Keeping the fraction would give 20 ×
    // 10.5 = 210 and a price of 1360.
    EXPECT_EQ(item.GetUpgradePrice(), 1350);
}

TEST_F(UpgradesTest, TheTenthLevelIsTheLastAndExactMoneyLeavesZero) {
    Truck();
    System();
    Record();
    // Level 9 is the last one that can still be raised, and its price of 3700 is matched exactly
    // by the balance.
    PrefsStore::SetInt("LANDROVERVAG_Steering", 9);
    AssetsManagers::Set(Assets::Money, 3700);
    system->UpgradeButtonPressed(Types::Steering);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_EQ(PrefsStore::GetInt("LANDROVERVAG_Steering"), 10);
    // More than any level costs, so the second refusal can only come from the level limit and not
    // from a lack of money.
    AssetsManagers::Set(Assets::Money, 5000);
    system->UpgradeButtonPressed(Types::Steering);
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 5000);
    EXPECT_EQ(PrefsStore::GetInt("LANDROVERVAG_Steering"), 10);
    EXPECT_EQ(reports, (std::vector<std::string>{"ok|SUCCESS", "no|Steering Reached to Max Level!"}));
    EXPECT_TRUE(log->Contains("Steering = SUCCESS Level=10"));
}

TEST_F(UpgradesTest, RefusalsMoveNoMoneyAndAShortfallShowsTheShowroomsPanel) {
    System();
    Record();
    // Nothing is on display yet, so the press ends at the search for a truck and never gets as far
    // as the price.
    system->UpgradeButtonPressed(Types::Cooler);  // no truck on display
    engine::GameObject* panel = CreateUI("MoneyNotEnoughUI");
    CreateUI("Screen", &panel->transform());
    auto* fader = panel->AddComponent<Pluginss::UIScreenFader>();
    // The showroom is created after the system, so the system cannot have picked up the panel when
    // it was made; it reaches it by the time of the press.
    Create("Showroom")->AddComponent<CarSelection>()->MoneyNotEnoughUI = panel;
    Truck();
    // One unit below the first price of 1300. The refusal must leave the balance alone, write no
    // level key and start the panel's fade.
    AssetsManagers::Set(Assets::Money, 1299);
    system->UpgradeButtonPressed(Types::Cooler);
    EXPECT_EQ(reports, (std::vector<std::string>{"no|Car object not found!", "no|Money Not Enough For This Upgrade!"}));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 1299);
    EXPECT_FALSE(PrefsStore::HasKey("LANDROVERVAG_Cooler"));
    EXPECT_TRUE(fader->isFadingIn());
}

TEST_F(UpgradesTest, EqualMakersAndModelsShareTheirLevels) {
    VehicleUpgrades* first = Truck(Companies::Kia, "Hauler");
    System();
    AssetsManagers::Set(Assets::Money, 10000);
    system->UpgradeButtonPressed(Types::RoadGrip);
    // The system works on the truck that is active, so the first is switched off before the second
    // appears. Both spell "KIAHAULER" once in upper case, and the level bought for one shows up on
    // the other.
    first->gameObject().SetActive(false);
    VehicleUpgrades* second = Truck(Companies::Kia, "HAULER");
    EXPECT_EQ(system->GetLevel(Types::RoadGrip), 1);
    second->gameObject().SetActive(false);
    // The extra characters in the model make a different key, so this truck starts again from
    // level 0.
    Truck(Companies::Kia, "Hauler 2");
    EXPECT_EQ(system->GetLevel(Types::RoadGrip), 0);
}

TEST_F(UpgradesTest, AFreshBarGrowsToATenthInHalfASecondAndFollowsEachPurchase) {
    Truck();
    System();
    UpgradesUI* row = Row(Types::Shifter);
    EXPECT_EQ(row->PriceText->text, "1300");
    EXPECT_EQ(row->TitleText->text, "Shifter");
    // A level of 0 still fills a tenth of the bar. Fifteen frames are a quarter of a second, half
    // of the fill time, which gives about 0.05.
    Frames(15);
    EXPECT_NEAR(row->ProgessBar->fillAmount(), 0.05f, 0.005f);
    Frames(15);
    EXPECT_NEAR(row->ProgessBar->fillAmount(), 0.1f, 1e-5f);
    AssetsManagers::Set(Assets::Money, 2600);
    Frames(1);
    row->UpgradeButton->onClick.Invoke();
    // One frame more than the half second, to be sure the fill has ended. Level 1 gives 0.2, so
    // the bar shows (level + 1) / 10.
    Frames(31);
    EXPECT_NEAR(row->ProgessBar->fillAmount(), 0.2f, 1e-5f);
    // The price text does not change because levels 0 and 1 cost the same.
    EXPECT_EQ(row->PriceText->text, "1300");
}

TEST_F(UpgradesTest, ARowEnabledAgainStillBuysOneLevelAPress) {
    Truck();
    System();
    UpgradesUI* row = Row(Types::AirFilter);
    // Enabling adds the row's listener, so disabling has to take it away again. Without that the
    // count would grow with every round.
    for (int i = 0; i < 3; ++i) {
        row->gameObject().SetActive(false);
        row->gameObject().SetActive(true);
    }
    EXPECT_EQ(system->UpgradeCallBack.ListenerCount(), 2) << "the default handler and this row";
    // Enough money for many levels, so a press handled more than once would show up as a level
    // above 1 and not be hidden by a refusal.
    AssetsManagers::Set(Assets::Money, 100000);
    Frames(1);
    row->UpgradeButton->onClick.Invoke();
    EXPECT_EQ(system->GetLevel(Types::AirFilter), 1);
}

TEST_F(UpgradesTest, ACategoryWithoutAnItemShowsZeroAndDoesNothing) {
    Truck();
    System();
    // Emptied before the row is built, so the row never finds an item. It must fall back to a
    // price of 0 and the bar of level 0, and a press must not touch the balance.
    system->Upgrades.clear();
    UpgradesUI* row = Row(Types::BrakePads);
    Frames(31);
    EXPECT_EQ(row->PriceText->text, "0");
    EXPECT_NEAR(row->ProgessBar->fillAmount(), 0.1f, 1e-5f);
    AssetsManagers::Set(Assets::Money, 5000);
    row->UpgradeButton->onClick.Invoke();
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 5000);
}

TEST(UpgradeProgress, AFillStartedMidwayEndsWhenTheFirstWould) {
    UpgradeSystem::Progress p;
    // A fill lasts half a second, so a quarter of a second covers half the way from 0 to 0.4.
    // lastFrom holds the value reached so far, here 0.2.
    p.Fill(0.4f);
    p.Step(0.25f);
    EXPECT_FLOAT_EQ(p.lastFrom, 0.2f);
    // The new fill starts from 0.2 but keeps the 0.25 seconds already spent, so the next quarter
    // second completes it. With a fresh clock it would only have reached 0.6.
    p.Fill(1.0f);
    p.Step(0.25f);  // the clock is not reset: this is the end
    EXPECT_FLOAT_EQ(p.lastFrom, 1.0f);
    EXPECT_FALSE(p.lerp);
}

// The road: each category raises its own setting by its step per level, and nothing else.
TEST(UpgradeEffectsOnTheRoad, EachLevelAddsItsStepToItsSetting) {
    // Each row pairs a category with a reader for the one setting it should raise. Cooler,
    // AirFilter and ThrottleBody all read enginePower, which is why categories are tried one at a
    // time and never together.
    struct Case {
        Types type;
        float (*read)(const engine::VehicleController&);
    } cases[] = {
        {Types::Suspensions, [](const engine::VehicleController& v) { return v.settings.wheel.stiffness; }},
        {Types::Steering, [](const engine::VehicleController& v) { return v.settings.steerRate; }},
        {Types::BrakeForce, [](const engine::VehicleController& v) { return v.settings.maxBrakeForce; }},
        {Types::RoadGrip, [](const engine::VehicleController& v) { return v.settings.wheel.frictionSlip; }},
        {Types::FuelTank, [](const engine::VehicleController& v) { return v.fuelTank.capacity; }},
        {Types::Cooler, [](const engine::VehicleController& v) { return v.settings.enginePower; }},
        {Types::Shifter, [](const engine::VehicleController& v) { return v.settings.maxDriveForce; }},
        {Types::AirFilter, [](const engine::VehicleController& v) { return v.settings.enginePower; }},
        {Types::ThrottleBody, [](const engine::VehicleController& v) { return v.settings.enginePower; }},
        {Types::BrakePads, [](const engine::VehicleController& v) { return v.settings.handbrakeForce; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::EnumName(c.type));
        // Level 0 must leave the setting as it was, and 25 must count as 10, the highest level.
        for (int level : {0, 1, 10, 25}) {
            // Both vehicles are new for each level, so the comparison is with untouched settings
            // and no increase carries over from the previous round.
            engine::VehicleController base, upgraded;
            UpgradeEffects::Levels levels{};
            // The array is indexed by the category's enum value. The braces above set every other
            // level to zero, so only this category can have an effect.
            levels[static_cast<std::size_t>(c.type)] = level;
            UpgradeEffects::Apply(upgraded, levels);
            const float step = UpgradeEffects::StepPerLevel(c.type);
            EXPECT_GT(step, 0.0f);
            EXPECT_LE(step, 0.05f) << "a modest step";
            // The step is a share of the base value and does not compound. At the largest
            // permitted step of 0.05, level 10 gives 1 + 0.05 × 10 = 1.5 times the base.
            EXPECT_FLOAT_EQ(c.read(upgraded), c.read(base) * (1 + step * static_cast<float>(std::min(level, 10))));
        }
    }
    // A bigger tank arrives full.
    engine::VehicleController v;
    UpgradeEffects::Levels levels{};
    levels[static_cast<std::size_t>(Types::FuelTank)] = 4;
    UpgradeEffects::Apply(v, levels);
    // Raising the capacity alone would leave the tank partly empty, so the fuel level has to
    // follow the new capacity.
    EXPECT_FLOAT_EQ(v.fuelTank.level, v.fuelTank.capacity);
}

TEST_F(UpgradesTest, SavedLevelsOutOfRangeAreHeldToTheRangeWithAnErrorLine) {
    VehicleUpgrades* record = Truck();
    PrefsStore::SetInt("LANDROVERVAG_BrakeForce", 3);
    // One value above the range, one below it and one inside: 99 becomes 10, -4 becomes 0, and 3
    // passes through unchanged.
    PrefsStore::SetInt("LANDROVERVAG_Cooler", 99);
    PrefsStore::SetInt("LANDROVERVAG_Shifter", -4);
    const UpgradeEffects::Levels levels = UpgradeEffects::SavedLevels(*record);
    EXPECT_EQ(levels[static_cast<std::size_t>(Types::BrakeForce)], 3);
    EXPECT_EQ(levels[static_cast<std::size_t>(Types::Cooler)], 10);
    EXPECT_EQ(levels[static_cast<std::size_t>(Types::Shifter)], 0);
    EXPECT_TRUE(log->ContainsSubstring("LANDROVERVAG_Cooler is out of range"));
    // Only the returned levels are limited. Reading them never writes to the save, so the same key
    // is still out of range the next time it is read.
    EXPECT_EQ(PrefsStore::GetInt("LANDROVERVAG_Cooler"), 99) << "the saved value is left as it was";
}

}  // namespace
