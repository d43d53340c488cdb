/*
 * Checks when components receive their callbacks and when destroyed objects disappear, by stepping
 * a headless scene and comparing what was recorded with an exact sequence. Recorder components
 * write to a shared journal, while the last part uses its own small component and a vector of
 * tags. Activation changes act at once, whereas Start waits for a frame and destruction for the
 * end of one, so the place of each Frames or Step call is part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Recorder.h"
#include "support/HeadlessScene.h"

using namespace engine;
using testsupport::Journal;
using testsupport::Recorder;

// The journal outlives the scene: objects still alive at the end report to it when torn down.
class LifecycleTest : public testsupport::HeadlessScene {
protected:
    Journal j;
};

// Destroy is called between two frames, yet the second frame still runs Update and LateUpdate
// before OnDisable and OnDestroy, because removal comes at its end.
TEST_F(LifecycleTest, OneFrameRunsTheCallbacksInOrderAndDestroyEndsThem) {
    // Built the way a template is: settings first, callbacks after.
    scene().BeginDefer();
    // If Awake ran inside AddComponent, the journal would not be attached yet and the first
    // entries would be missing.
    GameObject* other = Create("other");
    auto* rec = other->AddComponent<Recorder>();
    rec->journal = &j;
    scene().EndDefer();
    Frames(1);
    Destroy(other);
    Frames(1);
    std::vector<std::string> expected = {"r.Awake",      "r.OnEnable", "r.Start",      "r.Update",    "r.LateUpdate",
                                         "r.EndOfFrame", "r.Update",   "r.LateUpdate", "r.OnDisable", "r.OnDestroy"};
    EXPECT_EQ(j.entries, expected);
}

TEST_F(LifecycleTest, ActivationAndEnabledDriveEnableAndDisable) {
    scene().BeginDefer();
    GameObject* parent = Create("parent");
    GameObject* child = Create("child", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->journal = &j;
    // Keeps Update and LateUpdate out of the journal, so the expected lists hold state changes
    // alone.
    r->recordFrames = false;
    parent->SetActive(false);
    scene().EndDefer();
    EXPECT_TRUE(j.entries.empty()) << "nothing runs under an inactive parent";
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    // No frame passes before the check: activating the parent runs Awake and OnEnable of the child
    // immediately.
    parent->SetActive(true);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    r->SetEnabled(false);
    // Setting the same state again is no change, so the final list has a single OnDisable for
    // these two calls.
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(j.Count("r.Start"), 0) << "Start waits until the component is enabled";
    r->SetEnabled(true);
    Frames(1);
    // Switching the parent off and on repeats OnDisable and OnEnable, but Awake and Start stay
    // once per component.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(j.entries, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable", "r.Start",
                                                   "r.EndOfFrame", "r.OnDisable", "r.OnEnable"}));
}

TEST_F(LifecycleTest, RefReadsEmptyOnceTheObjectIsDestroyedAtTheEndOfTheFrame) {
    GameObject* go = Create("doomed");
    GameObject* child = Create("child", &go->transform());
    auto* comp = child->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    // This Ref follows a component of the child, which is never destroyed directly, to show that
    // destruction reaches down the hierarchy.
    Ref<Recorder> compRef(comp);
    Destroy(go);
    EXPECT_TRUE(ref) << "destroy takes effect at the end of the frame";
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef) << "children go with their parent";
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(scene().RootTransforms().empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> ref(Create("later"));
    Destroy(ref.get(), 1.0f);
    // The steps add up to 0.9 and then 1.1, one on each side of the delay of 1.
    Step(0.9f);
    EXPECT_TRUE(ref);
    Step(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = Create("keeper");
    auto* r = go->AddComponent<Recorder>();
    // The journal is attached after AddComponent and without deferral, so the test counts
    // OnDestroy and does not compare the whole list.
    r->journal = &j;
    Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(j.Count("r.OnDestroy"), 1);
    EXPECT_TRUE(Ref<GameObject>(go));
}

namespace {
struct Named : Component {};
namespace inner {
struct Deep : Component {};
}  // namespace inner
}  // namespace

// The name includes every enclosing namespace, also the unnamed one, so equal short names in
// different namespaces stay distinct.
TEST_F(LifecycleTest, TypeNameIsTheQualifiedName) {
    GameObject* go = Create("n");
    EXPECT_EQ(go->AddComponent<Named>()->TypeName(), "(anonymous namespace)::Named");
    EXPECT_EQ(go->AddComponent<inner::Deep>()->TypeName(), "(anonymous namespace)::inner::Deep");
}

namespace {

// Frame callbacks run from per-callback lists; the order they run in is still the order the
// components were added, through disabling, enabling mid-pass and components that override none.
struct Ticker : Component {
    // Not owned, and used by both callbacks without a null check, so it must be set before the
    // first step.
    std::vector<std::string>* out = nullptr;
    std::string tag;
    // When set, this component is enabled on every Update; null means there is nothing to do.
    Ticker* enableInUpdate = nullptr;
    void Update() override {
        out->push_back(tag);
        if (enableInUpdate) enableInUpdate->SetEnabled(true);
    }
    // The apostrophe tells a late entry from an Update entry with the same tag.
    void LateUpdate() override { out->push_back(tag + "'"); }
};
// Overrides no callback. It is added between a and b to show that such a component does not
// disturb the order.
struct Quiet : Component {};

using FrameListsTest = testsupport::HeadlessScene;

TEST_F(FrameListsTest, CallbacksKeepTheOrderOfAdditionThroughDisablingAndReEnabling) {
    std::vector<std::string> calls;
    auto* a = Create("a")->AddComponent<Ticker>();
    Create("q")->AddComponent<Quiet>();
    auto* b = Create("b")->AddComponent<Ticker>();
    auto* c = Create("c")->AddComponent<Ticker>();
    for (auto [t, tag] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}}) {
        t->out = &calls;
        t->tag = tag;
    }
    // The first frame also does the one-time start work, so its calls are discarded and the next
    // frame is compared.
    Step(kStep);
    calls.clear();
    Step(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a'", "b'", "c'"}));

    // Disabled: skipped. Enabled again by an earlier component during the pass: called in it.
    c->SetEnabled(false);
    Step(kStep);
    calls.clear();
    a->enableInUpdate = c;
    // a runs first and enables c while the pass is under way; c comes later in the order, so it
    // still gets its Update and LateUpdate in this frame.
    Step(kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "a'", "b'", "c'"}));
}

}  // namespace
