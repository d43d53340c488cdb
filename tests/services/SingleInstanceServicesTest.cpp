/*
 * Runs one test body for three services and checks that a second copy arriving with a later scene
 * removes its whole object, while the first survives the scene change and still works. The final
 * step differs by service, and if constexpr keeps each branch out of the build for the types it
 * does not name.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "services/AdService.h"
#include "services/AnalyticsBootstrap.h"
#include "services/ConnectivityWatch.h"
#include "support/ServicesFixture.h"

namespace {

// A later scene that carries its own copy of a service, as a designer may place one in every
// scene so that each can be played on its own.
constexpr int kDuplicateScene = 91;

template <class T>
class SingleInstanceServices : public servicestest::ServicesFixture {};

using ServiceTypes = ::testing::Types<AdService, AnalyticsBootstrap, ConnectivityWatch>;
TYPED_TEST_SUITE(SingleInstanceServices, ServiceTypes);

}  // namespace

TYPED_TEST(SingleInstanceServices, NewcomerInALaterSceneRemovesItselfAndTheFirstKeepsRunning) {
    using Service = TypeParam;
    TypeParam* first = this->Create("First")->template AddComponent<Service>();
    if constexpr (std::is_same_v<Service, AdService>) first->TestAds = true;
    this->Frames(2);
    // The Ref turns false if the object is destroyed, so it is asserted before the raw pointer is
    // used again.
    engine::Ref<Service> firstRef(first);

    engine::SceneManager::AddToBuild(kDuplicateScene, "ServicesDuplicate", [](engine::SceneBuild& b) {
        b.Stage(1, [&s = b.scene] {
            s.CreateGameObject("Second")->AddComponent<Service>();
            s.CreateGameObject("Marker");
        });
    });
    engine::SceneManager::LoadScene(kDuplicateScene);
    this->Frames(3);

    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "ServicesDuplicate");
    ASSERT_TRUE(firstRef);
    auto all = engine::FindObjectsOfType<Service>(true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first);
    // Counting components would miss an object left behind empty, so the root objects are searched
    // by name as well.
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
        EXPECT_NE(root->name, "Second");

    if constexpr (std::is_same_v<Service, AdService>) {
        this->Frames(3);
        EXPECT_TRUE(first->InterstitialLoaded());
    } else if constexpr (std::is_same_v<Service, AnalyticsBootstrap>) {
        EXPECT_TRUE(this->FramesUntil([&] { return first->initialized(); }));
        EXPECT_EQ(AnalyticsBootstrap::Instance(), first);
    } else {
        EXPECT_EQ(ConnectivityWatch::manager.get(), first);
    }
}
