// The elapsed-time counter: its "mm:ss" text, one second per second however it is started and
// stopped, and the static views of the latest timer.
#include <gtest/gtest.h>

#include "driving/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIFactory.h"
#include "support/HeadlessScene.h"

namespace {

// Holds one timer wired to a text on a canvas and counts the TimerTick events, so a test can
// compare the timer's value, its text and its ticks.
class TimerTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        text = engine::UIFactory::CreateText(engine::UIFactory::CreateCanvas(scene(), "Hud")->transform(), "Timer", "");
        timer = Create("Timer")->AddComponent<Timer>();
        timer->TimerText = engine::Ref<engine::Text>(text);
        token = Timer::TimerTick.Subscribe([this] { ++ticks; });
    }
    void TearDown() override {
        // TimerTick is static and outlives the fixture, while the handler captures this. Left
        // subscribed, it would write to a destroyed object when a later test's timer ticks.
        Timer::TimerTick.Unsubscribe(token);
        HeadlessScene::TearDown();
    }
    engine::Text* text = nullptr;
    Timer* timer = nullptr;
    int ticks = 0;
    engine::SubscriptionToken token = 0;
};

TEST_F(TimerTest, FormatsWholeMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {{0, "00:00"}, {59.9f, "00:59"}, {60, "01:00"}, {75, "01:15"}, {6000, "100:00"}};
    for (const Case& c : cases) EXPECT_EQ(Timer::Formated(c.seconds), c.text) << c.seconds;
}

TEST_F(TimerTest, CountsOneSecondPerSecondAndShowsIt) {
    timer->StartTimer();
    // The extra 0.05 s makes sure that the third second has been passed despite frame rounding.
    Step(3.05f);
    EXPECT_FLOAT_EQ(timer->time(), 3);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(text->text, "00:03");
    EXPECT_EQ(Timer::TimerSeconds(), 3);
    // Three seconds are 3 / 60 of a minute; the fraction is kept.
    EXPECT_FLOAT_EQ(Timer::TimerMinutes(), 0.05f);
    EXPECT_EQ(Timer::FormatedTime(), "00:03");
}

TEST_F(TimerTest, AQuickStopAndStartKeepsOneCount) {
    timer->StartTimer();
    timer->StartTimer();  // a second start while counting changes nothing
    Step(1.5f);
    ASSERT_FLOAT_EQ(timer->time(), 1);
    timer->StopTimer();
    timer->StartTimer();
    // With the half second before the stop kept or dropped, the count is 3: 1.5 + 2.05 rounds down
    // to 3, and so does 1 + 2.05. A count left running by the earlier starts would push both the
    // time and the ticks above that.
    Step(2.05f);
    EXPECT_FLOAT_EQ(timer->time(), 3);
    EXPECT_EQ(ticks, 3);
}

TEST_F(TimerTest, StopKeepsTheCountAndResetClearsIt) {
    timer->StartTimer();
    Step(2.5f);
    timer->StopTimer();
    Step(3);
    EXPECT_FLOAT_EQ(timer->time(), 2);  // nothing added after the stop
    timer->ResetTimer();
    EXPECT_FLOAT_EQ(timer->time(), 0);
    EXPECT_EQ(text->text, "00:00");
}

TEST_F(TimerTest, TheLatestEnabledTimerAnswersTheStaticViews) {
    timer->timerseconds = 10;
    auto* other = Create("Other")->AddComponent<Timer>();
    // 125 s is 2 * 60 + 5, hence "02:05"; the first timer would give "00:10".
    other->timerseconds = 125;
    EXPECT_EQ(Timer::TimerInstencePrivate.get(), other);
    EXPECT_EQ(Timer::FormatedTime(), "02:05");
    engine::Destroy(&other->gameObject());
    // The frame lets the destruction take effect. The static views then read zero and do not go
    // back to the first timer, which still holds 10.
    Frames(1);
    EXPECT_EQ(Timer::FormatedTime(), "00:00");
}

}  // namespace
