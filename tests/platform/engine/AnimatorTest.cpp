// The animator plays one named state: its pose follows the state time scaled by speed, root
// motion moves the object only when applied, a disabled animator holds, an unknown state is
// refused with a log line.
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector3;

class AnimatorTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        figure = Create("Figure");
        figure->transform().SetEulerAngles({0, 90, 0});  // facing +x
        animator = figure->AddComponent<engine::Animator>();
        animator->states.push_back({"Walk", [this](engine::Animator&, float t) { lastPoseTime = t; }, {0, 0, 1}});
        animator->states.push_back({"Idle", {}, {}});
    }
    engine::GameObject* figure = nullptr;
    engine::Animator* animator = nullptr;
    float lastPoseTime = -1;
};

TEST_F(AnimatorTest, StateTimeFollowsSpeedAndRootMotionMovesOnlyWhenApplied) {
    EXPECT_EQ(animator->currentState(), "");
    animator->Play("Walk");
    EXPECT_EQ(lastPoseTime, 0) << "posed at once";
    animator->speed = 2;
    Step(1);
    EXPECT_NEAR(lastPoseTime, 2, 1e-3f);
    EXPECT_EQ(figure->transform().position(), Vector3()) << "in place without root motion";

    animator->applyRootMotion = true;
    Step(1);
    EXPECT_NEAR(figure->transform().position().x, 2, 1e-3f) << "forward in its own frame, at twice the speed";
    animator->SetEnabled(false);
    Step(1);
    EXPECT_NEAR(lastPoseTime, 4, 1e-3f) << "a disabled animator holds";

    animator->SetEnabled(true);
    animator->Play("Run");
    EXPECT_EQ(animator->currentState(), "Walk");
    EXPECT_TRUE(log->ContainsSubstring("no state \"Run\""));
    animator->Play("Idle");
    EXPECT_EQ(animator->stateTime(), 0);
    const Vector3 at = figure->transform().position();
    Step(1);
    EXPECT_EQ(figure->transform().position(), at) << "a still state carries no motion";
}

}  // namespace
