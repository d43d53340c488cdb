// Cosmetic parts (identifiers, saved flags, showing unlocked parts, buying), the panel
// cross-fade, and the garage camera's orbit, automatic turn and flight to a part.
#include <cmath>
#include <gtest/gtest.h>
#include <string>

#include "core/AssetsManagers.h"
#include "core/PrefsStore.h"
#include "garage/GarageCamera.h"
#include "garage/PartsManager.h"
#include "garage/PartsManagerUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "support/ShellFixture.h"

namespace {

using engine::Input;
using engine::Vector3;
using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefsStore;

// Leaving out the object gives a part with an empty Objects list, which is enough for identifier
// tests that have no scene. The index is the caller's job: give it the part's place in
// PartsInventory, since it becomes part of the identifier.
PartsManager::Part MakePart(const std::string& name, int index, engine::GameObject* object = nullptr, int price = 0) {
    PartsManager::Part p;
    p.PartName = name;
    p.Index = index;
    p.PartPrice = price;
    if (object) p.Objects.emplace_back(object);
    return p;
}

// The name is trimmed and lower-cased, then the index is appended without a separator. "  Bull BAR
// \t" at 0 becomes "bull bar0", so the inner space stays. The index is what keeps two parts with
// the same name apart.
TEST(PartIdentifier, IsTheTrimmedLowerCaseNameAndThePosition) {
    EXPECT_EQ(MakePart("Roof Light", 2).ID(), "roof light2");
    EXPECT_EQ(MakePart("  Bull BAR \t", 0).ID(), "bull bar0");
    EXPECT_NE(MakePart("Horn", 0).ID(), MakePart("Horn", 1).ID());
}

class PartsTest : public shelltest::ShellScene {};

TEST_F(PartsTest, OnlyAFlagOfOneUnlocksAndReorderingMovesTheFlags) {
    // Any value other than exactly 1 reads as locked, so a saved 2 must not pass as a truthy flag.
    PrefsStore::SetInt("Unlocked_spoiler0", 2);
    EXPECT_FALSE(PartsManager::IsPartUnlocked("spoiler0"));
    PartsManager::UnlockPart("spoiler0");
    EXPECT_EQ(PrefsStore::GetInt("Unlocked_spoiler0"), 1);
    EXPECT_TRUE(PartsManager::IsPartUnlocked("spoiler0"));

    auto* parts = Create("Truck")->AddComponent<PartsManager>();
    // The two horns differ only by position, giving "horn0" and "horn2". GetPartType compares the
    // finished identifier as it stands, so callers must pass it in lower case.
    parts->PartsInventory = {MakePart("Horn", 0), MakePart("Spoiler", 1), MakePart("Horn", 2)};
    EXPECT_EQ(parts->GetPartType("horn2"), &parts->PartsInventory[2]);
    EXPECT_EQ(parts->GetPartType("Horn2"), nullptr) << "case-sensitive";
    // Swapping moves whole parts together with their Index values, so the spoiler is still
    // "spoiler1" until RenumberParts sets each index from the position.
    std::swap(parts->PartsInventory[0], parts->PartsInventory[1]);
    parts->RenumberParts();
    EXPECT_EQ(parts->PartsInventory[0].ID(), "spoiler0") << "the flag saved for the old first part now belongs here";
    // Saved flags are keyed by identifier and not by the part itself. The spoiler was "spoiler1"
    // with no flag, and by moving to the front it takes over the existing "Unlocked_spoiler0".
    // Changing the order of an inventory therefore changes what existing saves unlock.
    EXPECT_TRUE(PartsManager::IsPartUnlocked(parts->PartsInventory[0].ID()));
}

TEST_F(PartsTest, StartShowsUnlockedPartsAndLeavesLockedOnesAsTheSceneHasThem) {
    engine::GameObject* truck = Create("Truck");
    // The truck stays inactive until its inventory and the saved flag are in place, so the
    // component first starts with both ready.
    truck->SetActive(false);
    engine::GameObject* spoiler = Create("Spoiler", &truck->transform());
    engine::GameObject* horn = Create("Horn", &truck->transform());
    engine::GameObject* bar = Create("Bar", &truck->transform());
    spoiler->SetActive(false);
    horn->SetActive(false);  // locked, hidden
    bar->SetActive(true);    // locked, but the scene shows it
    auto* parts = truck->AddComponent<PartsManager>();
    parts->PartsInventory = {MakePart("Spoiler", 0, spoiler), MakePart("Horn", 1, horn), MakePart("Bar", 2, bar)};
    // Only the spoiler gets a flag. The two locked parts begin in opposite states, which shows
    // that starting leaves a locked part alone and does not hide it.
    PartsManager::UnlockPart("spoiler0");
    truck->SetActive(true);
    Frames(1);
    EXPECT_TRUE(spoiler->activeSelf());
    EXPECT_FALSE(horn->activeSelf());
    EXPECT_TRUE(bar->activeSelf());
    // UnlockPart is static and gets just an identifier, so it saves the flag without reaching the
    // objects of a running truck.
    PartsManager::UnlockPart("horn1");
    Frames(1);
    EXPECT_FALSE(horn->activeSelf()) << "an unlock alone shows the part at the next start";
}

TEST_F(PartsTest, BuyingAPartPaysShowsItAtOnceAndAShortBalanceChangesNothing) {
    engine::GameObject* truck = Create("Truck");
    engine::GameObject* horn = Create("Horn", &truck->transform());
    horn->SetActive(false);
    auto* parts = truck->AddComponent<PartsManager>();
    parts->PartsInventory = {MakePart("Horn", 0, horn, 1200)};
    Frames(1);
    // One unit short of the price of 1200. The refusal must come before any change, so both the
    // balance and the absence of a saved flag are checked.
    AssetsManagers::Set(Assets::Money, 1199);
    EXPECT_FALSE(parts->PurchasePart("horn0"));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 1199);
    EXPECT_FALSE(PrefsStore::HasKey("Unlocked_horn0"));
    // A balance equal to the price is enough and leaves exactly zero. Unlike a bare unlock, the
    // purchase also activates the part's objects without waiting for another start.
    AssetsManagers::Set(Assets::Money, 1200);
    EXPECT_TRUE(parts->PurchasePart("horn0"));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_TRUE(horn->activeSelf());
    EXPECT_FALSE(parts->PurchasePart("horn0")) << "bought once";
    EXPECT_FALSE(parts->PurchasePart("nothing7"));
}

TEST_F(PartsTest, TheCrossFadeTakesAHundredFramesAndTheHiddenPanelStopsTakingClicks) {
    engine::GameObject* gears = CreateUI("Gears");
    engine::GameObject* select = CreateUI("Select");
    select->SetActive(false);
    auto* ui = Create("PartsUI")->AddComponent<PartsManagerUI>();
    ui->GearsCanvas = gears->AddComponent<engine::CanvasGroup>();
    ui->SelectItemCanvas = select->AddComponent<engine::CanvasGroup>();
    Frames(1);
    // The incoming panel is activated in the call itself, because an inactive panel could not be
    // seen fading in.
    ui->GoToSelectMenu("Horn");
    EXPECT_TRUE(select->activeSelf());
    // Alpha moves by about 0.01 a frame, so 50 frames give 0.5. The tolerance of 0.02 allows for a
    // frame or two at the start.
    Frames(50);
    EXPECT_NEAR(ui->SelectItemCanvas->alpha, 0.5f, 0.02f);
    // This makes 105 frames in all, five more than the fade needs, so both alphas must have
    // stopped exactly at their ends.
    Frames(55);
    EXPECT_FLOAT_EQ(ui->SelectItemCanvas->alpha, 1.0f);
    EXPECT_FLOAT_EQ(ui->GearsCanvas->alpha, 0.0f);
    EXPECT_TRUE(gears->activeSelf()) << "faded out, still active";
    // A panel with alpha 0 that is still active would go on catching clicks meant for the panel
    // now showing, so both flags have to be cleared along with the fade.
    EXPECT_FALSE(ui->GearsCanvas->blocksRaycasts);
    EXPECT_FALSE(ui->GearsCanvas->interactable);
    EXPECT_TRUE(ui->SelectItemCanvas->interactable);
}

class GarageCameraTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        // Input is static and shared by all tests, so a button or key left down would reach the
        // next one. It is cleared both before and after each test.
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        ShellScene::TearDown();
    }
    // The truck is created either way, and withTarget only decides whether the camera is told
    // about it. The target is assigned after the component is added but before the first frame
    // runs.
    GarageCamera* Camera(bool withTarget = true) {
        engine::GameObject* target = Create("Truck");
        engine::GameObject* cam = Create("Camera");
        cam->transform().SetPosition({-10, 3, 0});
        cam->transform().LookAt({0, 0, 0});
        auto* c = cam->AddComponent<GarageCamera>();
        if (withTarget) c->target = &target->transform();
        return c;
    }
    // The rig's bearing about the target, degrees.
    static float Bearing(const engine::Transform& t) {
        // Zero points along +z and x is the first argument, so (-10, 3, 0) gives -90 degrees. The
        // position is used without subtracting the target's, which holds while the truck stays at
        // the origin. Differences between two bearings are valid only if they do not cross ±180.
        return std::atan2(t.position().x, t.position().z) * 180.0f / 3.14159265f;
    }
};

TEST_F(GarageCameraTest, ADragOfTenPixelsInOneFrameTurnsTheRigByAboutZeroPointEightThreeDegrees) {
    GarageCamera* cam = Camera();
    Input::SetMousePosition({100, 100});
    Input::SetMouseButton(0, true);
    Frames(1);  // the press: the rig starts from here
    const float before = Bearing(*cam->rig());
    Input::SetMousePosition({110, 100});
    Frames(1);
    // Ten pixels times a speed of 5 over a frame of 1/60 second is 50 / 60, about 0.833 degrees.
    // Only the size is checked, not the direction.
    EXPECT_NEAR(std::fabs(Bearing(*cam->rig()) - before), 10 * 5 / 60.0f, 0.01f);
    Input::SetMousePosition({110, 300});  // vertical movement does not count
    const float held = Bearing(*cam->rig());
    Frames(1);
    EXPECT_NEAR(Bearing(*cam->rig()), held, 1e-3f);
}

TEST_F(GarageCameraTest, AfterAReleaseItTurnsByItselfTwoSecondsLaterAtTwoDegreesASecond) {
    GarageCamera* cam = Camera();
    Frames(1);
    EXPECT_TRUE(cam->autoRotating()) << "from the first frame without a press";
    Input::SetMouseButton(0, true);
    Frames(1);
    EXPECT_FALSE(cam->autoRotating());
    Input::SetMouseButton(0, false);
    Frames(1);
    const float released = Bearing(*cam->rig());
    // The two steps bracket the delay: 1.9 seconds is still too early, and the further 0.2 takes
    // it past two seconds.
    Step(1.9f);
    EXPECT_FALSE(cam->autoRotating());
    EXPECT_NEAR(Bearing(*cam->rig()), released, 1e-3f);
    Step(0.2f);
    // An assertion that stops the test, since the speed measured below means nothing unless the
    // turn has begun.
    ASSERT_TRUE(cam->autoRotating());
    const float start = Bearing(*cam->rig());
    Step(1.0f);
    EXPECT_NEAR(std::fabs(Bearing(*cam->rig()) - start), 2.0f, 0.05f);
}

TEST_F(GarageCameraTest, TheCameraClosesATwelfthOfTheGapWhileCirclingAndAFortiethWhileLookingAtAPart) {
    GarageCamera* cam = Camera();
    Frames(1);
    cam->SetEnabled(false);  // hold everything still to place the rig by hand
    cam->rig()->SetPosition({0, 3, -22});
    cam->SetEnabled(true);
    // A held button keeps the automatic turn off. The two frames that follow let the press and the
    // mouse position settle, so no drag is measured and the rig stands still.
    Input::SetMouseButton(0, true);  // held without moving: no turn
    Input::SetMousePosition({0, 0});
    Frames(2);
    // One frame moves the camera 1/12 of the way to the rig.
    const Vector3 before = cam->transform().position();
    // The rig's place can be read before the frame because it does not move during it. Distance
    // covered divided by the gap should then be 1/12, about 0.083.
    const Vector3 rigAt = cam->rig()->position();
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(before, cam->transform().position()) / Vector3::Distance(before, rigAt), 1.0f / 12.0f,
                1e-3f);

    engine::GameObject* part = Create("Horn");
    part->transform().SetPosition({0, 4, 2});
    cam->LookAt(&part->transform());
    // The flight ends lookingAtDistance behind the part along its forward axis. From here the gap
    // is measured to this point and no longer to the rig.
    const Vector3 goal = part->transform().position() - part->transform().forward() * cam->lookingAtDistance;
    const Vector3 start = cam->transform().position();
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(start, cam->transform().position()) / Vector3::Distance(start, goal), 1.0f / 40.0f,
                1e-3f);
    EXPECT_EQ(cam->state, CameraState::LookingAt);

    // The button is released first, so that Escape alone is what takes the camera back to
    // orbiting, within one frame.
    Input::SetMouseButton(0, false);
    Input::SetKey(engine::KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(cam->state, CameraState::Orbiting);
}

TEST_F(GarageCameraTest, AMissingTargetDisablesTheCameraWhereTheSceneLeftIt) {
    GarageCamera* cam = Camera(false);
    const Vector3 placed = cam->transform().position();
    // Ten frames leave time for any drift to show, and the position must still match exactly.
    Frames(10);
    EXPECT_TRUE(log->Contains("Target object is not assigned!"));
    EXPECT_FALSE(cam->enabled());
    EXPECT_EQ(cam->transform().position(), placed);
}

}  // namespace
