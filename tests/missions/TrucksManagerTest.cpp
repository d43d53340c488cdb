// The liveries: which theme a cargo gets, what spawning a mission trailer applies, the saved
// theme at start, an index outside the themes, and the themes' labels.
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/PrefsStore.h"
#include "missions/TrucksManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "support/HeadlessScene.h"

namespace {

using J = MissionsTypes::JOBS;

// The manager gets three materials and eight themes whose textures carry the theme's index in
// their names, so a test can tell from a material which theme was applied last.
class TrucksManagerTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        // The base class goes first, because Create needs the scene it prepares.
        HeadlessScene::SetUp();
        trucks = Create("Trucks")->AddComponent<TrucksManager>();
        trucks->TruckBody = engine::Material::Create("Standard", "TruckBody");
        trucks->TrailerBody = engine::Material::Create("Standard", "TrailerBody");
        trucks->TrailerFrame = engine::Material::Create("Standard", "TrailerFrame");
        for (int i = 0; i < 8; ++i) {
            TrucksManager::TruckTheme theme;
            theme.TruckBody = std::make_shared<engine::Texture2D>(2, 2, "truck" + std::to_string(i));
            theme.TrailerBody = std::make_shared<engine::Texture2D>(2, 2, "body" + std::to_string(i));
            theme.TrailerFrame = std::make_shared<engine::Texture2D>(2, 2, "frame" + std::to_string(i));
            trucks->truckThemes.push_back(theme);
        }
        trucks->TrailerPrefab = engine::Prefab("Trailer", [](engine::Scene& s, engine::Transform* parent) {
            return s.CreateGameObject("Trailer", parent);
        });
    }
    // All three materials must show the same index. A theme applied to the truck but not to the
    // trailer's body or frame fails here.
    void ExpectTheme(int i) const {
        EXPECT_EQ(trucks->TruckBody->mainTexture()->name, "truck" + std::to_string(i));
        EXPECT_EQ(trucks->TrailerBody->mainTexture()->name, "body" + std::to_string(i));
        EXPECT_EQ(trucks->TrailerFrame->mainTexture()->name, "frame" + std::to_string(i));
    }
    TrucksManager* trucks = nullptr;
};

// The skin does not follow from the enum's order but from a mapping, so each cargo is listed.
// Cargo_Container maps to 0, which is also the result for values outside the enum such as 8 or -1.
TEST(TrucksManagerSkinTest, EachCargoHasItsThemeAndAnyOtherValueTheFirst) {
    const std::pair<J, int> table[] = {{J::Electronic_Components, 1},
                                       {J::Shoes, 2},
                                       {J::Auto_Parts, 3},
                                       {J::Fast_Food, 4},
                                       {J::Engine_Oil, 5},
                                       {J::Cargo_Container, 0},
                                       {J::Medical_Equipments, 6},
                                       {J::Grocery, 7},
                                       {static_cast<J>(8), 0},
                                       {static_cast<J>(-1), 0},
                                       {static_cast<J>(1000), 0}};
    for (const auto& [job, skin] : table) EXPECT_EQ(TrucksManager::GetSkin(job), skin) << static_cast<int>(job);
}

TEST_F(TrucksManagerTest, SpawningATrailerAppliesTheCargosThemeAndKeepsEarlierTrailers) {
    // Position and rotation are given in world terms, and the new trailer has no parent that could
    // shift them.
    engine::GameObject* grocery = trucks->SpawnTrailer({10, 0, 20}, engine::Quaternion::Euler(0, 90, 0), J::Grocery);
    ASSERT_TRUE(grocery);
    EXPECT_EQ(grocery->transform().parent(), nullptr);
    EXPECT_EQ(grocery->transform().position(), (engine::Vector3{10, 0, 20}));
    ExpectTheme(7);
    engine::GameObject* container = trucks->SpawnTrailer({0, 0, 0}, engine::Quaternion::identity(), J::Cargo_Container);
    // The livery sits on materials shared by all trailers, so the latest spawn decides it: theme 7
    // from the grocery trailer gives way to theme 0.
    ExpectTheme(0);
    // This removes the trailer spawned last, the container. The grocery trailer is no longer
    // tracked as the last one and has to survive.
    trucks->DestroyTrailer(0);
    Frames(1);
    engine::GameObject* left = nullptr;
    int trailers = 0;
    scene().ForEachObject([&](engine::GameObject& go) {
        // The comma makes both parts run for a match. With a count of exactly 1, left is the one
        // trailer that remains.
        if (go.name == "Trailer") ++trailers, left = &go;
    });
    EXPECT_EQ(trailers, 1);
    EXPECT_EQ(left, grocery);
    (void)container;
}

TEST_F(TrucksManagerTest, TheSavedThemeIsAppliedAtStartAndABadOneFallsBackToTheFirst) {
    // The index must be saved before the first frame, since that is when the manager reads it and
    // applies the theme.
    Pluginss::PrefsStore::SetInt(Pluginss::PrefKeys::CURRENT_TRUCK_KEY, 3);
    Frames(1);
    ExpectTheme(3);
    // With eight themes the valid indices are 0 to 7, so 8 is the first one past the end.
    trucks->SetSkin(8);
    ExpectTheme(0);
    EXPECT_TRUE(log->ContainsSubstring("there is no theme 8 (8 themes); using theme 0"));
    trucks->SetSkin(-1);
    // AppliedSkin gives the index in use after the fallback, not the one asked for.
    EXPECT_EQ(trucks->AppliedSkin(), 0);
}

// The label comes from the theme's TruckType with the underscore shown as a space, not from its
// position. Theme 0 is therefore called Medical Equipments here, although GetSkin sends that cargo
// to theme 6.
TEST_F(TrucksManagerTest, IdsAreTheCargosDisplayNames) {
    trucks->truckThemes[0].TruckType = J::Medical_Equipments;
    trucks->truckThemes[1].TruckType = J::Cargo_Container;
    trucks->AssignIds();
    EXPECT_EQ(trucks->truckThemes[0].ID, "Medical Equipments");
    EXPECT_EQ(trucks->truckThemes[1].ID, "Cargo Container");
}

}  // namespace
