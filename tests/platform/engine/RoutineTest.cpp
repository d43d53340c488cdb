/*
 * Checks when coroutines started on a component advance, pause and end. Each Runner routine writes
 * to a log or counter around its waits, and the tests step a headless scene by seconds or frames
 * and compare what was written. StartRoutine runs a routine up to its first wait before it
 * returns, so many expectations already hold before any frame has passed.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

struct Runner : Component {
    std::vector<std::string> log;
    int ticks = 0;
    bool flag = false;

    // Counts before it waits, so ticks is 1 as soon as the routine starts and grows by one per
    // frame after that.
    Routine Ticker() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Inner() {
        log.push_back("inner start");
        co_await Wait(0.5f);
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer start");
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Waiter() {
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
        co_await WaitRealtime(1.0f);
        log.push_back("realtime");
    }
    Routine StopsItself() {
        log.push_back("before");
        // The calling routine is among those stopped. It still runs on to its next co_await, and
        // is not resumed from there.
        StopAllRoutines();
        co_await NextFrame();
        log.push_back("after");  // never reached
    }
    Routine StartsAnother() {
        co_await NextFrame();
        // Inner runs to its first wait inside this call, so "inner start" is logged before
        // "started".
        StartRoutine(Inner());
        log.push_back("started");
    }
};

class RoutineTest : public testsupport::HeadlessScene {};

}  // namespace

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto* r = Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Outer());
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer start", "inner start"})) << "runs at once to the first wait";
    // 0.4 s is short of Inner's 0.5 s wait; the next step brings the total to 0.6 s, and Outer
    // goes on in the same step that ends Inner.
    Step(0.4f);
    EXPECT_EQ(r->log.size(), 2u);
    Step(0.2f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, ScaledWaitsStopWithTimeButRealtimeWaitsDoNot) {
    auto* r = Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Inner());
    r->StartRoutine(r->Waiter());
    // Set only after Waiter has started, so the routine is really waiting in WaitUntil when the
    // condition turns true.
    r->flag = true;
    Time::SetTimeScale(0);
    Step(2.0f);
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner start", "until", "realtime"}));
    Time::SetTimeScale(1);
    // The 2 s stepped at scale 0 did not count towards Inner's wait, so it still needs its full
    // 0.5 s here.
    Step(0.6f);
    EXPECT_EQ(r->log.back(), "inner end");
}

TEST_F(RoutineTest, RoutinesEndWhenTheObjectIsDeactivatedOrDestroyedButNotWhenDisabled) {
    auto* r = Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->Ticker());
    Frames(3);
    // One tick at the start plus one for each of three frames.
    EXPECT_EQ(r->ticks, 4);
    r->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(r->ticks, 6) << "a disabled component's routines go on";
    r->gameObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(r->ticks, 6);
    EXPECT_EQ(Scheduler::Get().Count(), 0u);

    r->gameObject().SetActive(true);
    r->StartRoutine(r->Ticker());
    Destroy(&r->gameObject());
    Frames(3);
    EXPECT_EQ(Scheduler::Get().Count(), 0u);
}

TEST_F(RoutineTest, StoppingAndStartingFromInsideARoutineIsSafe) {
    auto* r = Create("r")->AddComponent<Runner>();
    r->StartRoutine(r->StopsItself());
    Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"before"}));
    r->log.clear();
    r->StartRoutine(r->StartsAnother());
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"inner start", "started"}));
    Step(0.6f);
    EXPECT_EQ(r->log.back(), "inner end");
    EXPECT_FALSE(r->StartRoutine(Routine{})) << "an empty routine starts nothing";
}

TEST_F(RoutineTest, IsRunningUntilTheRoutineFinishesOrIsStopped) {
    auto* r = Create("r")->AddComponent<Runner>();
    RoutineHandle inner = r->StartRoutine(r->Inner());
    RoutineHandle ticker = r->StartRoutine(r->Ticker());
    EXPECT_TRUE(r->IsRunning(inner));
    EXPECT_TRUE(r->IsRunning(ticker));
    r->StopRoutine(ticker);
    EXPECT_FALSE(r->IsRunning(ticker)) << "stopped while waiting: ended at once";
    Step(0.6f);
    EXPECT_FALSE(r->IsRunning(inner)) << "ran to its end";
    EXPECT_FALSE(r->IsRunning(RoutineHandle{})) << "an empty handle names no routine";
    // Stopping a routine from inside itself ends it at its next wait, not in the middle.
    RoutineHandle self = r->StartRoutine(r->StopsItself());
    // StartRoutine has already run the body through StopAllRoutines to its wait, so the handle it
    // returns names a routine that has ended.
    EXPECT_FALSE(r->IsRunning(self));
    EXPECT_EQ(r->log.back(), "before");
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    auto* r = Create("r")->AddComponent<Runner>();
    r->gameObject().SetActive(false);
    EXPECT_FALSE(r->StartRoutine(r->Ticker()));
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 1);
}

TEST_F(RoutineTest, InvokeAndInvokeRepeatingFollowScaledTime) {
    auto* r = Create("r")->AddComponent<Runner>();
    int once = 0, repeated = 0;
    r->Invoke([&] { ++once; }, 1.0f);
    // The first call comes at 0.5 s and the rest 1 s apart: 0.5, 1.5, 2.5. The steps end at 0.45,
    // 1.05 and 3.05 s, a little off each due time, so small rounding in the clock cannot change
    // the counts.
    r->InvokeRepeating([&] { ++repeated; }, 0.5f, 1.0f);
    EXPECT_TRUE(r->IsInvoking());
    Step(0.45f);
    EXPECT_EQ(repeated, 0);
    Step(0.6f);  // t = 1.05
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 1);
    Step(2.0f);  // t = 3.05: 1.5, 2.5
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    r->CancelInvoke();
    Step(2.0f);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(r->IsInvoking());
}
