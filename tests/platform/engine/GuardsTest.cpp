// The engine's own preconditions: in debug builds breaking them stops the game where it happens
// instead of corrupting the hierarchy; release builds keep the tolerant behaviour.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

using GuardsDeathTest = testsupport::HeadlessScene;
using GuardsTest = testsupport::HeadlessScene;

#ifndef NDEBUG
// Each EXPECT_DEATH statement runs in a child process, so the forbidden changes never reach this
// process and its scene can serve the next check.
TEST_F(GuardsDeathTest, DeadRefDereferencedAndHierarchyChangedDuringAWalkAbort) {
    // The threadsafe style starts the test program afresh for each child instead of continuing
    // from a bare fork, which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GameObject* a = Create("a");
    GameObject* b = Create("b");
    Ref<GameObject> dead(Create("doomed"));
    Destroy(dead.get());
    // Destroy takes effect at the end of a frame, so one step is needed before the Ref reads
    // empty.
    Step(kStep);
    ASSERT_FALSE(dead);
    EXPECT_DEATH((void)dead->name, "a Ref to a destroyed or missing object was dereferenced");
    EXPECT_DEATH(scene().ForEachObject([&](GameObject& go) {
        if (&go == a) b->transform().SetParent(&a->transform());
    }),
                 "re-parented while its scene is being walked");
    EXPECT_DEATH(scene().ForEachObject([&](GameObject& go) {
        if (&go == a) DontDestroyOnLoad(b);
    }),
                 "changed scenes while a scene is being walked");
}
#endif

// Destroy during a walk leaves the hierarchy as it is: both objects are counted, and the Ref stays
// valid until the step ends the frame.
TEST_F(GuardsTest, DestroyDuringAWalkWaitsForTheEndOfTheFrame) {
    GameObject* a = Create("a");
    Ref<GameObject> b(Create("b"));
    int visited = 0;
    scene().ForEachObject([&](GameObject& go) {
        ++visited;
        if (&go == a) Destroy(b.get());
    });
    EXPECT_EQ(visited, 2);
    EXPECT_TRUE(b);
    Step(kStep);
    EXPECT_FALSE(b);
}

// Awake is held back until the scope closes, when both children exist. Run inside AddComponent, it
// would find one child and leave sawSibling false.
TEST_F(GuardsTest, DeferScopeAwakensTheWholeCopyWhenItEnds) {
    struct Probe : Component {
        bool sawSibling = false;
        void Awake() override { sawSibling = transform().parent() && transform().parent()->childCount() == 2; }
    };
    Probe* probe = nullptr;
    {
        Scene::DeferScope defer(scene());
        GameObject* root = Create("root");
        probe = Create("first", &root->transform())->AddComponent<Probe>();
        Create("second", &root->transform());
    }
    EXPECT_TRUE(probe->sawSibling);
}

}  // namespace
