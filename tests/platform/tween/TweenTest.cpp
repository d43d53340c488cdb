/*
 * Plays a tween on a headless scene and checks the values and completion signals it emits, then
 * checks the easing curves as plain functions. The fixture builds a linear tween from 10 to 20
 * whose callbacks append to two vectors. A test starts the tween, steps the scene's time and reads
 * the vectors back.
 */
#include <gtest/gtest.h>
#include <vector>

#include "platform/tween/Tween.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Ease;
using engine::Tween;

class TweenTest : public testsupport::HeadlessScene {
protected:
    // Tweens made in one test share both vectors, so the completion count of a second tween adds
    // to the first one's.
    Tween* Make(float duration) {
        Tween* t = Create("Tweened")->AddComponent<Tween>();
        t->from = 10;
        t->to = 20;
        t->duration = duration;
        t->ease = Ease::Linear;
        t->onValue = [this](float v) { values.push_back(v); };
        t->onComplete.AddListener([this](Tween::Direction d) { completed.push_back(d); });
        return t;
    }
    std::vector<float> values;
    std::vector<Tween::Direction> completed;
};

TEST_F(TweenTest, PlaysForwardThenTurnsRoundWhereItStands) {
    Tween* t = Make(1.0f);
    t->PlayForward();
    Step(0.5f);
    EXPECT_NEAR(t->value(), 15, 0.2f);
    EXPECT_TRUE(completed.empty());
    t->PlayBackward();  // from the middle: half a second back to the start, no jump
    const float turned = values.back();
    EXPECT_NEAR(turned, 15, 0.2f);
    Step(0.6f);
    EXPECT_FALSE(t->isPlaying());
    EXPECT_EQ(t->value(), 10);
    EXPECT_EQ(completed, std::vector<Tween::Direction>{Tween::Direction::Backward});
    // A linear run covers 10 units a second, so a frame of up to 0.05 s moves at most 0.5; a jump
    // at the turn would exceed that.
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_LE(std::abs(values[i] - values[i - 1]), 0.5f) << i;
}

TEST_F(TweenTest, ReachingTheEndRaisesCompletionOnceAndNoDurationArrivesAtOnce) {
    Tween* t = Make(0.25f);
    t->PlayForward();
    Step(1);
    EXPECT_EQ(t->value(), 20);
    EXPECT_EQ(completed.size(), 1u);
    Tween* instant = Make(0);
    // No Step follows: value and completion must be there when the call returns.
    instant->PlayBackward();
    EXPECT_EQ(instant->value(), 10);
    EXPECT_EQ(completed.size(), 2u);
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack}) {
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 1), 1) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(engine::Evaluate(e, 3), 1) << static_cast<int>(e);  // clamped
    }
    // The curve gives 1 - (1 - 0.5)^2 = 0.75 here.
    EXPECT_FLOAT_EQ(engine::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
}

}  // namespace
