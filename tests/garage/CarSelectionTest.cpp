// The showroom: lock keys from object names, browsing with the blur, buying with the ledger,
// selecting, and the saved selection checked in both scenes.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "garage/CarSelection.h"
#include "garage/CarSelectionGamePlay.h"
#include "garage/DetailsUI.h"
#include "garage/VehicleUpgrades.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UIScreenFader.h"
#include "support/FaultyVfs.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"

namespace {

using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

// The first three names differ only in case and spacing and give one key, so trucks named that way
// would share a lock.
TEST(CarLockKey, ComesFromTheObjectNameWithoutSpacesInLowerCase) {
    struct Case {
        const char* name;
        const char* key;
    } cases[] = {{"Heavy Hauler 2", "lockheavyhauler2"},
                 {"heavy hauler2", "lockheavyhauler2"},
                 {" HEAVY  Hauler 2 ", "lockheavyhauler2"},
                 {"Truck Titan", "locktrucktitan"}};
    for (const Case& c : cases) EXPECT_EQ(CarSelection::Car::LockKeyFor(c.name), c.key) << c.name;
}

// Builds a complete showroom in code, with no scene file. A test calls Build once, then drives the
// showroom through its public methods and reads the result from the objects, the preferences and
// the log.
class ShowroomTest : public shelltest::ShellScene {
protected:
    // Three trucks priced 0 (free), 1000 and 2500; every screen object the showroom drives.
    void Build(bool firstFree = true) {
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* truck = Create("Truck " + std::to_string(i));
            auto* record = truck->AddComponent<VehicleUpgrades>();
            record->ModelName = "Model" + std::to_string(i);
            record->Price = i == 0 ? 0 : (i == 1 ? 1000 : 2500);
            // Trucks start hidden, so one that is visible later was shown by the showroom.
            truck->SetActive(false);
            trucks.push_back(truck);
        }
        engine::GameObject* ui = CreateUI("Showroom");
        showroom = ui->AddComponent<CarSelection>();
        for (int i = 0; i < 3; ++i) {
            CarSelection::Car car;
            car.CarObject = trucks[static_cast<std::size_t>(i)];
            // Copied from the truck's own record, so the price that is charged and the one in the
            // details panel agree.
            car.Price = trucks[static_cast<std::size_t>(i)]->GetComponent<VehicleUpgrades>()->Price;
            // Only the first truck can be free by default; the other two are locked until bought.
            car.DefaultLockStatus = !(i == 0 && firstFree);
            showroom->Vehicles.push_back(car);
        }
        price = CreateUI("PriceText", &ui->transform())->AddComponent<engine::Text>();
        showroom->PriceText = price;
        showroom->LockUI = CreateUI("LockUI", &ui->transform());
        showroom->SelectButton = CreateUI("SelectButton", &ui->transform());
        engine::GameObject* money = CreateUI("MoneyNotEnoughUI", &ui->transform());
        CreateUI("Screen", &money->transform());
        fader = money->AddComponent<Pluginss::UIScreenFader>();
        showroom->MoneyNotEnoughUI = money;
        // The name decides which showroom field receives the button: the conditional yields the
        // member itself, so the assignment goes straight into it.
        for (const char* name : {"NextButton", "PreviousButton"}) {
            engine::GameObject* b = CreateUI(name, &ui->transform());
            b->AddComponent<engine::Image>();
            (std::string(name) == "NextButton" ? showroom->NextBtn : showroom->PreviousBtn) =
                b->AddComponent<engine::Button>();
        }
        showroom->Blur = CreateUI("Blur", &ui->transform());
        showroom->Blur->SetActive(false);
        material = engine::Material::Create("UI/Blur", "Blur");
        showroom->BlurMaterial = material;
        engine::GameObject* detailsObject = CreateUI("Details", &ui->transform());
        details = detailsObject->AddComponent<DetailsUI>();
        details->Model = CreateUI("Model", &detailsObject->transform())->AddComponent<engine::Text>();
        details->Price = CreateUI("Price", &detailsObject->transform())->AddComponent<engine::Text>();
        // The first frame runs only after every reference above is set; tests then look at the
        // showroom's opening state.
        Frames(1);
    }
    bool Shown(int i) const { return trucks[static_cast<std::size_t>(i)]->activeSelf(); }
    // Runs a transition to its end.
    void Settle() {
        // The limit of 300 frames turns a transition that never ends into a failed check instead
        // of a hang.
        for (int i = 0; i < 300 && showroom->inTransition(); ++i) Frames(1);
    }

    // In the same order as showroom->Vehicles, so one index serves for both.
    std::vector<engine::GameObject*> trucks;
    CarSelection* showroom = nullptr;
    engine::Text* price = nullptr;
    Pluginss::UIScreenFader* fader = nullptr;
    DetailsUI* details = nullptr;
    // Shared with the showroom, so a test can read the blur values it sets.
    std::shared_ptr<engine::Material> material;
};

// Whether the first truck's default is free.
class ShowroomFirstLaunchTest : public ShowroomTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShowroomFirstLaunchTest, FirstLaunchShowsTruckZeroLockedOnlyWhenItsDefaultSaysSo) {
    const bool firstFree = GetParam();
    Build(firstFree);
    EXPECT_EQ(showroom->CurrentSelection(), 0);
    EXPECT_TRUE(Shown(0));
    EXPECT_FALSE(Shown(1));
    // The lock sign and the select button are opposites: one truck never shows both here.
    EXPECT_EQ(showroom->LockUI->activeSelf(), !firstFree);
    EXPECT_EQ(showroom->SelectButton->activeSelf(), firstFree);
    EXPECT_EQ(details->Model->text, "Model0");
    EXPECT_EQ(details->Price->text, "0");
    EXPECT_FALSE(PrefsStore::HasKey(showroom->Vehicles[0].PrefID())) << "reading a lock never writes it";
}

// The generator names each run after its default, so a failure reads FirstFree or FirstLocked
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Defaults, ShowroomFirstLaunchTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& point) {
                             return point.param ? "FirstFree" : "FirstLocked";
                         });

TEST_F(ShowroomTest, BrowsingBlursAndSwapsTheTruckAtTheHeightOfTheBlur) {
    Build();
    showroom->Previous();  // on the first truck: nothing
    EXPECT_FALSE(showroom->inTransition());
    EXPECT_FALSE(showroom->Blur->activeSelf());

    showroom->Next();
    EXPECT_TRUE(showroom->inTransition());
    EXPECT_TRUE(showroom->Blur->activeSelf());
    // Both buttons are disabled during the transition and come back when it ends.
    EXPECT_FALSE(showroom->NextBtn->interactable);
    EXPECT_FALSE(showroom->PreviousBtn->interactable);
    // Thirty frames in, the blur is still rising and the swap has not happened; 32 more take it
    // past the peak. Changing the transition's length or the frame step means changing these two
    // numbers as well.
    Frames(30);
    EXPECT_TRUE(Shown(0)) << "the old truck stays until the blur peaks";
    // Opacity strictly between 0 and 0.3 shows the blur is part of the way up, neither idle nor at
    // full strength.
    EXPECT_GT(material->GetFloat("_Opacity"), 0.0f);
    EXPECT_LT(material->GetFloat("_Opacity"), 0.3f);
    Frames(32);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(price->text, "1000");
    EXPECT_TRUE(showroom->LockUI->activeSelf());
    EXPECT_FALSE(showroom->SelectButton->activeSelf());
    EXPECT_EQ(details->Model->text, "Model1");
    // Once the transition ends, both blur values must be back at zero, not merely hidden along
    // with the Blur object.
    Settle();
    EXPECT_FALSE(showroom->Blur->activeSelf());
    EXPECT_FLOAT_EQ(material->GetFloat("_Opacity"), 0.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Size"), 0.0f);
    EXPECT_TRUE(showroom->NextBtn->interactable);

    showroom->Next();
    Settle();
    // Next at the last truck does not wrap round to the first.
    showroom->Next();  // on the last truck: nothing
    EXPECT_FALSE(showroom->inTransition());
    EXPECT_EQ(showroom->CurrentSelection(), 2);
}

TEST_F(ShowroomTest, ExactMoneyBuysAndLeavesZeroButDoesNotSelect) {
    Build();
    showroom->Next();
    Settle();
    // Exactly the price of truck 1, so the purchase has to accept equality and leave 0.
    AssetsManagers::Set(Assets::Money, 1000);
    showroom->BuyThisCar();
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    // "Truck 1" gives the key locktruck1, and the lock is stored as the text "false".
    EXPECT_EQ(PrefsStore::GetString("locktruck1"), "false");
    EXPECT_FALSE(showroom->LockUI->activeSelf());
    EXPECT_FALSE(showroom->SelectButton->activeSelf()) << "shown again only once the truck is shown anew";
    // Buying unlocks the truck but leaves the saved selection alone; only SelectThisCar writes it.
    EXPECT_FALSE(PrefsStore::HasKey(PrefKeysManager::CURRENT_CAR_KEY));
    EXPECT_TRUE(log->Contains("CarBuyIsDone"));

    // Leaving the truck and coming back makes the showroom refresh its buttons from the saved
    // lock.
    showroom->Previous();
    Settle();
    showroom->Next();
    Settle();
    EXPECT_TRUE(showroom->SelectButton->activeSelf());
    showroom->SelectThisCar();
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::CURRENT_CAR_KEY), 1);
}

TEST_F(ShowroomTest, AShortPurchaseChangesNothingAndShowsThePanel) {
    Build();
    showroom->Next();
    Settle();
    // One short of the price, the closest amount that must be refused.
    AssetsManagers::Set(Assets::Money, 999);
    showroom->BuyThisCar();
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 999);
    // A refused purchase writes no lock value at all, so the truck still follows its default.
    EXPECT_FALSE(PrefsStore::HasKey("locktruck1"));
    EXPECT_TRUE(showroom->LockUI->activeSelf());
    EXPECT_TRUE(fader->isFadingIn());
    EXPECT_TRUE(log->Contains("MoneyisNotEnough"));
    // Calls the method directly, past the hidden button, so the method itself has to check the
    // lock.
    showroom->SelectThisCar();  // locked: ignored
    EXPECT_FALSE(PrefsStore::HasKey(PrefKeysManager::CURRENT_CAR_KEY));
}

// A disk that fills up: the truck is bought and kept for this session, and the showroom says the
// purchase could not be saved (the store saves it with its next change once there is room).
TEST_F(ShowroomTest, APurchaseThatCannotBeSavedIsKeptAndTheShowroomSaysSo) {
    ASSERT_TRUE(testsupport::FaultyVfs::Install());
    // A destructor does the cleanup so that it also runs when an ASSERT below leaves the test
    // early. The order matters: faults are cleared first, then the SQLite store is replaced while
    // the file layer it was opened through is still installed, and only then is that layer
    // removed.
    struct Restore {
        ~Restore() {
            testsupport::FaultyVfs::Reset();
            engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
            testsupport::FaultyVfs::Uninstall();
        }
    } restore;
    testsupport::TempDir dir;
    // Replaced before Build, so the showroom reads and writes this store from its first frame.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(dir.path));
    Build();
    showroom->Next();
    Settle();
    // Set before the faults are switched on, so that it is the purchase that runs into them and
    // not the preparation.
    AssetsManagers::Set(Assets::Money, 1000);
    testsupport::FaultyVfs::FailWritesAfter(1);  // the disk fills up during the purchase
    showroom->BuyThisCar();
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    // The lock reads as open even though the write failed, so the player can use the truck in this
    // session.
    EXPECT_FALSE(showroom->Vehicles[1].IsLocked());
    engine::Transform* notice = showroom->transform().Find(Pluginss::SaveNotice::ObjectName);
    // Ends the test when there is no notice, since the next line dereferences it.
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->gameObject().GetComponent<engine::Text>()->text.find("could not be saved"), std::string::npos);
}

TEST_F(ShowroomTest, RenamingABoughtTruckLocksItAgain) {
    Build();
    showroom->Vehicles[1].ChangeLock(false);
    EXPECT_FALSE(showroom->Vehicles[1].IsLocked());
    // The key is worked out from the object's current name: locktruck1 holds "false", but "Truck
    // One" looks up locktruckone, which has no value, so the locked default applies. Renaming a
    // truck therefore loses a player's purchase.
    trucks[1]->name = "Truck One";
    EXPECT_TRUE(showroom->Vehicles[1].IsLocked());
}

// The saved selection, as both scenes check it: {saved (or none), locks of three trucks} ->
// the truck used, and whether that is reported.
struct SelectionCase {
    const char* name;
    int saved;  // -100: nothing saved
    std::vector<bool> locked;
    int expected;
    bool reported;
};

// Needs no showroom: ResolveSelection takes the lock test as a callback, so a plain headless scene
// with preferences and a log is enough.
class SavedSelectionTest : public testsupport::HeadlessScene, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SavedSelectionTest, FallsBackToTheFirstUnlockedTruck) {
    const SelectionCase& c = GetParam();
    // With the marker value nothing is written, so the key is really absent, as on a first launch.
    if (c.saved != -100) PrefsStore::SetInt(PrefKeysManager::CURRENT_CAR_KEY, c.saved);
    // The callback indexes the list without a range check, so a saved 7 or -3 must be rejected
    // before its lock is asked about.
    const int got =
        CarSelection::ResolveSelection(3, [&](int i) { return bool(c.locked[static_cast<std::size_t>(i)]); });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(log->ContainsSubstring("The saved truck"), c.reported);
}

// Locked, Missing and Negative are each replaced and reported, while Fresh falls back silently
// because there was no choice to lose. In Missing, truck 0 is locked too, so the answer is 1: the
// fallback is the first unlocked truck, not simply the first.
INSTANTIATE_TEST_SUITE_P(Cases, SavedSelectionTest,
                         ::testing::Values(SelectionCase{"Fresh", -100, {false, true, true}, 0, false},
                                           SelectionCase{"Unlocked", 1, {false, false, true}, 1, false},
                                           SelectionCase{"Locked", 2, {false, false, true}, 0, true},
                                           SelectionCase{"Missing", 7, {true, false, true}, 1, true},
                                           SelectionCase{"Negative", -3, {false, true, true}, 0, true}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(ShowroomTest, DrivingSceneReplacesALockedSelectionBeforeItWakesATruck) {
    PrefsStore::SetInt(PrefKeysManager::CURRENT_CAR_KEY, 2);  // never bought
    std::vector<engine::GameObject*> cars;
    engine::GameObject* holder = Create("Selection");
    holder->SetActive(false);  // as in a scene being built: it wakes once the trucks are listed
    auto* selection = holder->AddComponent<CarSelectionGamePlay>();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* car = Create("Truck " + std::to_string(i));
        car->SetActive(false);
        selection->Cars.emplace_back(car);
        // Only truck 0 is open by default, so it is the one valid replacement for the saved 2.
        selection->DefaultLockStatus.push_back(i != 0);
        cars.push_back(car);
    }
    // Waking the holder last means both lists are complete when the component first looks at them.
    holder->SetActive(true);
    Frames(1);
    // The replacement is also written back, so later reads of the saved selection give truck 0.
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::CURRENT_CAR_KEY), 0);
    EXPECT_TRUE(cars[0]->activeSelf());
    // The locked truck must stay asleep.
    EXPECT_FALSE(cars[2]->activeSelf());
    EXPECT_TRUE(log->ContainsSubstring("The saved truck 2 is locked"));
}

}  // namespace
