// The real menu scene's garage and the driving scene it hands over to, played in-process through
// clicks on the event system: the money-short panel, cosmetic parts, the paint shop, and what the
// driving scene takes from the garage (the truck, its paint, its upgrade levels).
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "garage/CarSelection.h"
#include "garage/GarageCamera.h"
#include "garage/PartsManager.h"
#include "garage/VehicleUpgrades.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Format.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/BuildList.h"
#include "scenes/DrivingSceneTemplates.h"
#include "scenes/GaragePaint.h"
#include "shell/SceneHandOff.h"
#include "shell/UIScreenFader.h"
#include "support/ShellFixture.h"

namespace {

using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

class MenuGarageTest : public shelltest::ShellScene {
protected:
    // The base set-up runs first, and the scenes are registered before any test loads one by its
    // index.
    void SetUp() override {
        ShellScene::SetUp();
        RegisterScenes();
        ReturningPlayer();
    }
    // The frames before the click let the menu finish opening. The showroom is looked up after the
    // garage opens, and the pointer is good until another scene is loaded.
    void OpenGarage() {
        engine::SceneManager::LoadScene(MenuSceneBuildIndex);
        Frames(30);
        ASSERT_TRUE(Click("GarageButton"));
        Frames(2);
        showroom = engine::FindObjectOfType<CarSelection>();
        ASSERT_NE(showroom, nullptr);
    }
    // Moves one truck per click towards the target: from 0 to 2 it presses NextButton twice, from
    // 2 to 1 PreviousButton once. Each click is followed by a wait for the transition, capped at
    // 300 frames, so that the next click does not land in the middle of it.
    void Browse(int to) {
        while (showroom->CurrentSelection() != to) {
            ASSERT_TRUE(Click(showroom->CurrentSelection() < to ? "NextButton" : "PreviousButton"));
            for (int i = 0; i < 300 && showroom->inTransition(); ++i) Frames(1);
        }
    }
    // Needs a truck with a direct child named "Paint" that has a mesh renderer; nothing here
    // checks for null. The same helper reads showroom trucks and driven ones, which makes their
    // colours comparable.
    static engine::Color PaintOf(const engine::GameObject& truck) {
        return truck.transform()
            .Find("Paint")
            ->gameObject()
            .GetComponent<engine::MeshRenderer>()
            ->sharedMaterial()
            ->color();
    }
    // Stores -1, which is no valid job index, so that no particular career job is chosen, then
    // leaves the menu scene. After this call showroom and whatever it owned must not be used. The
    // result is null when the scene has no JobsManager, so callers assert on it first.
    engine::VehicleController* Drive() {
        PrefsStore::SetInt("currentJob", -1);
        engine::SceneManager::LoadScene(DrivingSceneBuildIndex);
        Frames(3);
        auto* runner = engine::FindObjectOfType<JobsManager>();
        return runner ? runner->TruckController() : nullptr;
    }
    CarSelection* showroom = nullptr;
};

TEST_F(MenuGarageTest, ATruckThatCannotBePaidShowsTheMoneyShortPanelAndChangesNothing) {
    OpenGarage();
    EXPECT_FALSE(Find("MenuCanvas")) << "the menu's own canvas is hidden while the garage is open";
    Browse(1);
    // The amount has to stay below truck 1's price for the refusal to happen. It is set after
    // browsing, right before the purchase, and must come out unchanged.
    AssetsManagers::Set(Assets::Money, 2499);
    ASSERT_TRUE(Click("BuyButton"));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 2499);
    EXPECT_TRUE(showroom->NextCar().IsLocked());
    auto* fader = showroom->MoneyNotEnoughUI->GetComponent<Pluginss::UIScreenFader>();
    Frames(60);
    // This alpha runs on a scale well above 1, so 90 means almost fully faded in, not a value
    // beyond the range.
    EXPECT_GT(fader->alphaValue(), 90.0f);
    ASSERT_TRUE(Click("MoneyShortOkButton"));
    Frames(60);
    // Find reports hidden objects as missing, so the card counts as gone once its fade has ended.
    EXPECT_FALSE(Find("MoneyShortCard"));
    ASSERT_TRUE(Click("CloseGarageButton"));
    Frames(1);
    EXPECT_TRUE(Find("MenuCanvas"));
}

TEST_F(MenuGarageTest, APartIsBoughtShownAtOnceAndTheCameraFliesToItAndBack) {
    OpenGarage();
    ASSERT_TRUE(Click("PartsButton"));
    // Gives the change to the parts panel time to finish before its buttons are clicked.
    Frames(110);
    PartsManager* parts = showroom->NextCar().CarObject->GetComponent<PartsManager>();
    ASSERT_GE(parts->PartsInventory.size(), 2u);
    const PartsManager::Part part = parts->PartsInventory[0];  // a copy: the showroom goes with the scene
    // Exactly the price, the smallest sum that can pay for the part; a balance of 0 afterwards
    // shows it was charged once and in full.
    AssetsManagers::Set(Assets::Money, part.PartPrice);
    ASSERT_TRUE(Click("BuyPartButton"));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_EQ(PrefsStore::GetInt("Unlocked_" + part.ID()), 1);
    // The copied part still points at the showroom's objects, which is fine here because the menu
    // scene is still loaded.
    EXPECT_TRUE(part.Objects.front()->activeSelf());
    ASSERT_TRUE(Click("ViewPartButton"));
    auto* camera = engine::FindObjectOfType<GarageCamera>();
    // The camera's state changes with the click itself, so no frames are needed before reading it.
    // The flight back does take time, hence the wait before the main panel is tried.
    EXPECT_EQ(camera->state, CameraState::LookingAt);
    ASSERT_TRUE(Click("PartsBackButton"));
    EXPECT_EQ(camera->state, CameraState::Orbiting);
    Frames(110);
    EXPECT_TRUE(Click("UpgradesButton")) << "the main panel takes clicks again";

    // The part rides along into the driving scene.
    engine::VehicleController* truck = Drive();
    ASSERT_NE(truck, nullptr);
    // The driving scene builds its own truck, so the part is looked up by name there; the objects
    // in the copy went with the showroom.
    engine::Transform* shown = truck->transform().Find("Part " + part.PartName);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->gameObject().activeSelf());
}

TEST_F(MenuGarageTest, ABoughtPaintShowsOnTheTrucksAndOnTheRoad) {
    OpenGarage();
    ASSERT_TRUE(Click("PaintButton"));
    Frames(1);
    // Index 1 is used three times and must agree: in the colour table, as the child of the list,
    // and as the stored selection.
    const auto& crimson = garagepaint::Colours()[1];
    // The entries: the second is Crimson; showing it previews the colour, buying keeps it.
    engine::GameObject* entries = Find("PaintList");
    ASSERT_NE(entries, nullptr);
    ASSERT_TRUE(engine::EventSystem::ClickObject(entries->transform().Children()[1]->gameObject()));
    EXPECT_EQ(PaintOf(*showroom->NextCar().CarObject), crimson.color);
    // One below the price must be refused and the exact price accepted, which pins the limit from
    // both sides.
    AssetsManagers::Set(Assets::Money, crimson.price - 1);
    ASSERT_TRUE(Click("BuyPaintButton"));
    EXPECT_TRUE(Find("PaintMoneyShort")) << "one short";
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), crimson.price - 1);
    ASSERT_TRUE(Click("PaintMoneyShortOk"));
    AssetsManagers::Set(Assets::Money, crimson.price);
    ASSERT_TRUE(Click("BuyPaintButton"));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_EQ(PrefsStore::GetInt(garagepaint::PaintSelectionKey), 1);
    ASSERT_TRUE(Click("ClosePaintButton"));
    // Read again once the shop is closed, because the preview had already coloured the truck
    // before anything was paid.
    EXPECT_EQ(PaintOf(*showroom->NextCar().CarObject), crimson.color);

    engine::VehicleController* truck = Drive();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(PaintOf(truck->gameObject()), crimson.color);
}

TEST_F(MenuGarageTest, TheDrivingSceneTakesTheUpgradeLevelsAndRefusesALockedSelection) {
    // The levels are stored under truck 0's prefix while the selection names truck 3, so they take
    // effect only because the scene falls back to truck 0.
    PrefsStore::SetInt("FORDHAULER_BrakeForce", 10);
    PrefsStore::SetInt("FORDHAULER_FuelTank", 10);
    PrefsStore::SetInt(PrefKeysManager::CURRENT_CAR_KEY, 3);  // an edited save: truck 3 was never bought
    engine::VehicleController* truck = Drive();
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->gameObject().name, DrivingSceneTemplates::TruckObjectName(0));
    EXPECT_TRUE(log->ContainsSubstring("The saved truck 3 is locked"));
    // The fallback is written back to the save, so the next load does not meet the locked truck
    // again.
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::CURRENT_CAR_KEY), 0);
    // A default-constructed controller supplies the brake force before upgrades, so this holds as
    // long as the truck's model sets none of its own. Level 10 multiplies it by 1.3: a force of
    // 100 would become 130.
    engine::VehicleController stock;
    EXPECT_FLOAT_EQ(truck->settings.maxBrakeForce, stock.settings.maxBrakeForce * 1.3f);
    EXPECT_FLOAT_EQ(truck->settings.enginePower, DrivingSceneTemplates::TruckModels()[0].enginePower)
        << "other settings stay";
    // The tank grows from whatever the scene fitted: half as big again as the same fitting on a
    // truck without the upgrade.
    auto* other =
        engine::FindObjectOfType<JobsManager>()->Truck[1]->gameObject().GetComponent<engine::VehicleController>();
    EXPECT_FLOAT_EQ(truck->fuelTank.capacity, other->fuelTank.capacity * 1.5f);
    // The tank must be filled after it has grown. If the fitting were 400, the upgrade would make
    // it 600, and a level still at 400 would fail here.
    EXPECT_FLOAT_EQ(truck->fuelTank.level, truck->fuelTank.capacity);
}

// The five builds a player tells apart at a glance, each with the named places later features
// attach to, its garage record, and parts whose saved flags cannot collide across trucks.
TEST_F(MenuGarageTest, TruckModelsAreTellableApartAndCarryTheirNamedPlaces) {
    const auto& models = DrivingSceneTemplates::TruckModels();
    ASSERT_GE(models.size(), 5u);
    EXPECT_EQ(models[0].price, 0) << "the first truck is free";
    std::set<std::string> builds, partKeys, carIds;
    std::set<int> axles;
    bool hooded = false, cabOver = false;
    for (int i = 0; i < static_cast<int>(models.size()); ++i) {
        const auto& m = models[static_cast<std::size_t>(i)];
        SCOPED_TRACE(m.name);
        // Joins seven visible traits into one string. Two models alike in all seven collapse into
        // one entry of the set, while a difference in a single trait, such as the roof lights,
        // keeps them apart.
        builds.insert(engine::Format("{0}/{1}/{2}/{3}/{4}/{5}/{6}", m.cabOver, m.hoodLength, m.cabHeight, m.sleeper,
                                     m.axles, m.exhausts, m.roofLights));
        axles.insert(m.axles);
        hooded |= !m.cabOver;
        cabOver |= m.cabOver;
        // The first model has no predecessor and was checked for price 0 above. The comparison is
        // strict, so equal prices fail too.
        if (i > 0) {
            EXPECT_GT(m.price, models[static_cast<std::size_t>(i - 1)].price) << "garage order is price order";
        }
        engine::GameObject* truck = DrivingSceneTemplates::BuildTruck(scene(), i);
        for (const char* place : {"Cab", "Headlights", "DoorLeft", "DoorRight", "Paint"})
            EXPECT_NE(truck->transform().Find(place), nullptr) << place;
        auto* vehicle = truck->GetComponent<engine::VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        // The axles the vehicle drives on must match the number in the model's table, from which
        // the check of distinct axle counts is made.
        EXPECT_EQ(static_cast<int>(vehicle->settings.axles.size()), m.axles);
        EXPECT_FLOAT_EQ(vehicle->fuelTank.capacity, m.tankCapacity);
        auto* record = truck->GetComponent<VehicleUpgrades>();
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->Price, m.price);
        carIds.insert(record->CarID());
        auto* parts = truck->GetComponent<PartsManager>();
        ASSERT_NE(parts, nullptr);
        EXPECT_GE(parts->PartsInventory.size(), 2u);
        for (const auto& part : parts->PartsInventory) {
            partKeys.insert(part.ID());
            // Asserted first because front() on an empty vector is undefined.
            ASSERT_FALSE(part.Objects.empty());
            EXPECT_FALSE(part.Objects.front()->activeSelf()) << "hidden until bought";
        }
    }
    // A set drops duplicates, so the sizes match only when each model has a build of its own.
    EXPECT_EQ(builds.size(), models.size());
    EXPECT_GE(axles.size(), 3u);
    EXPECT_TRUE(hooded && cabOver);
    EXPECT_EQ(carIds.size(), models.size()) << "no two trucks share their upgrade levels";
    std::size_t partCount = 0;
    // Counted from the model tables rather than from the built trucks, so a part that never
    // reached an inventory shows up as well as a shared key. Five trucks with two parts each need
    // ten keys; one clash leaves nine.
    for (const auto& m : models) partCount += m.parts.size();
    EXPECT_EQ(partKeys.size(), partCount) << "no two parts share a saved flag";
}

}  // namespace
