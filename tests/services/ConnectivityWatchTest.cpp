/*
 * Drives a ConnectivityWatch with a faked reachability value and stepped game time, then checks
 * the canvas it switches and the lines it logs. MakeWatch builds the scene with all settings in
 * place, SetOnline changes what the watch will see, and Step lets enough time pass for its next
 * repeated check. The canvas counts its own enable and disable events, which lets a test tell a
 * state that was left alone from one that was set again.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ConnectivityWatch.h"
#include "support/ServicesFixture.h"

using engine::NetworkReachability;
using engine::Reachability;

namespace {

// Counts every change the watch makes to it.
struct CountingCanvas : engine::Canvas {
    int enables = 0, disables = 0;
    int changes() const { return enables + disables; }

protected:
    void OnEnable() override {
        Canvas::OnEnable();
        ++enables;
    }
    void OnDisable() override {
        Canvas::OnDisable();
        ++disables;
    }
};

class ConnectivityWatchTest : public servicestest::ServicesFixture {
protected:
    CountingCanvas* canvas = nullptr;

    // Built like a scene: every setting is in place before the watch wakes up.
    ConnectivityWatch* MakeWatch(bool workInEditor = true, bool showLog = false, float timeToRepeat = 2,
                                 bool withCanvas = true) {
        scene().BeginDefer();
        if (withCanvas)
            canvas =
                scene().CreateGameObject<engine::RectTransform>("NoInternetCanvas")->AddComponent<CountingCanvas>();
        auto* watch = Create("Connectivity")->AddComponent<ConnectivityWatch>();
        // Without a canvas the member still holds its initial null, because the test library
        // builds a new fixture object for each test.
        watch->canvas = canvas;
        watch->WorkInEditor = workInEditor;
        watch->showLog = showLog;
        watch->TimeToRepeat = timeToRepeat;
        scene().EndDefer();
        return watch;
    }
    void SetOnline(bool online) {
        Reachability::SetOverride(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                         : NetworkReachability::NotReachable);
    }
};

}  // namespace

TEST_F(ConnectivityWatchTest, CanvasFollowsConnectivityWithinOnePeriod) {
    ConnectivityWatch* watch = MakeWatch();
    EXPECT_EQ(ConnectivityWatch::manager.get(), watch);
    EXPECT_FALSE(canvas->enabled()) << "online at start: the canvas goes away at once";

    SetOnline(false);
    Step(watch->TimeToRepeat);
    EXPECT_TRUE(canvas->enabled());

    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);  // carrier data counts
    Step(watch->TimeToRepeat);
    EXPECT_FALSE(canvas->enabled());
}

TEST_F(ConnectivityWatchTest, UnchangedStateLeavesTheCanvasAlone) {
    MakeWatch();
    Frames(1);
    // The baseline is taken after the start, as the canvas's own first enable and the watch's
    // first check already count. Ten seconds at the default period of 2 span several checks, none
    // of which may add a change.
    const int afterStart = canvas->changes();
    Step(10);
    EXPECT_EQ(canvas->changes(), afterStart);

    SetOnline(false);
    Step(2);
    ASSERT_TRUE(canvas->enabled());
    const int offline = canvas->changes();
    Step(10);
    EXPECT_EQ(canvas->changes(), offline);
}

TEST_F(ConnectivityWatchTest, LogLinesWhenAsked) {
    SetOnline(false);
    MakeWatch(true, true);
    EXPECT_TRUE(log->Contains("Internet Connectivity Checking Started"));
    // No time is stepped before these lines, so the one error comes from a check made during the
    // start itself.
    EXPECT_EQ(log->Count("No Internet Connectivity!"), 1);
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 1);
    SetOnline(true);
    Step(2);
    EXPECT_EQ(log->Count("Currently Connected to The Internet"), 1);
}

TEST_F(ConnectivityWatchTest, OffAndroidWithoutWorkInEditorNothingRuns) {
    SetOnline(false);
    ConnectivityWatch* watch = MakeWatch(false, true);
    Step(5);
    EXPECT_TRUE(canvas->enabled());
    EXPECT_EQ(canvas->changes(), 1);  // its own first enable only
    EXPECT_FALSE(watch->IsInvoking());
    EXPECT_FALSE(log->Contains("Internet Connectivity Checking Started"));
    EXPECT_FALSE(watch->isNetAvailable());
}

TEST_F(ConnectivityWatchTest, MissingCanvasOnlyLogs) {
    SetOnline(false);
    MakeWatch(true, true, 2, false);
    Step(5);  // checks at 0, 2 and 4 s
    EXPECT_EQ(log->Count("No Internet Connectivity!"), 3);
}

TEST_F(ConnectivityWatchTest, NonPositivePeriodChecksOnce) {
    // A period of 0 gives no interval to repeat on: the check at the start logs its line, and the
    // next three seconds add none.
    MakeWatch(true, true, 0);
    Step(3);
    EXPECT_EQ(log->Count("Currently Connected to The Internet"), 1);
    EXPECT_TRUE(log->ContainsSubstring("TimeToRepeat must be above 0"));
}
