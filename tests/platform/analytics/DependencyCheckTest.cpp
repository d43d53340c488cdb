/*
 * Checks the asynchronous dependency check: the work runs on a real worker thread, and its result
 * comes back to the main thread during a frame. Start launches a check and records what the
 * continuation saw, and FramesUntilReceived then alternates frames with short sleeps until the
 * result arrives. The outcome depends on the installed analytics sink, or on a status forced
 * through the testing hooks. Both are process-wide and are cleared around each test.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsApp.h"
#include "platform/analytics/MemoryAnalyticsSink.h"
#include "platform/engine/MainThread.h"
#include "support/HeadlessScene.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using engine::DependencyStatus;

namespace {

class DependencyCheckTest : public testsupport::HeadlessScene {
protected:
    std::optional<DependencyStatus> received;
    std::thread::id continuationThread;
    // Set by Start when the continuation has already run by the time the registering call returns,
    // which must not happen.
    bool ranInsideCall = false;

    void SetUp() override {
        HeadlessScene::SetUp();
        // Drops continuations left in the shared queue by earlier tests, which would otherwise run
        // in this test's first frame.
        engine::MainThread::DiscardPending();
        engine::AnalyticsApp::Testing::Reset();
    }
    void TearDown() override {
        engine::AnalyticsApp::Testing::Reset();
        engine::Analytics::SetSink(nullptr);
        // Queued continuations capture the fixture, so they must be gone before it is destroyed.
        engine::MainThread::DiscardPending();
        HeadlessScene::TearDown();
    }
    // A second call within one test needs received cleared first; otherwise the old result would
    // pass for the new one.
    void Start() {
        engine::AnalyticsApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread([this](DependencyStatus s) {
            received = s;
            continuationThread = std::this_thread::get_id();
        });
        ranInsideCall = received.has_value();
    }
    // Runs frames until the continuation has run; the worker is real, so this waits in real
    // time too (bounded, so a broken check fails instead of hanging).
    bool FramesUntilReceived() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!received && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            if (!received) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return received.has_value();
    }
};

}  // namespace

TEST_F(DependencyCheckTest, WorksOnAnotherThreadAndContinuesOnTheMainThread) {
    std::thread::id workerThread;
    engine::AnalyticsApp::Testing::onWorker = [&workerThread] { workerThread = std::this_thread::get_id(); };
    Start();
    EXPECT_FALSE(ranInsideCall);
    ASSERT_TRUE(FramesUntilReceived());
    EXPECT_EQ(*received, DependencyStatus::Available);  // no file sink: nothing to check
    EXPECT_EQ(continuationThread, std::this_thread::get_id());
    EXPECT_EQ(continuationThread, engine::MainThread::Id());
    // A default-constructed id stands for no thread, so this proves that the hook ran at all
    // before the next line compares the threads.
    EXPECT_NE(workerThread, std::thread::id());
    EXPECT_NE(workerThread, continuationThread);
}

TEST_F(DependencyCheckTest, ContinuationAddedAfterCompletionStillWaitsForAFrame) {
    auto check = engine::AnalyticsApp::CheckAndFixDependenciesAsync();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits without running frames, so the check is complete before any continuation is attached.
    while (!check.IsCompleted() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(check.IsCompleted());
    check.ContinueWithOnMainThread([this](DependencyStatus s) { received = s; });
    EXPECT_FALSE(received.has_value());
    Frames(1);
    EXPECT_EQ(received, DependencyStatus::Available);
}

TEST_F(DependencyCheckTest, ReportsTheSinkDirectoryProblem) {
    testsupport::TempDir scratch("haulway-deps");
    const fs::path dir = scratch.path;
    std::ofstream(dir / "blocker") << "x";

    // A regular file sits where a parent directory is needed, so the save directory cannot be
    // created.
    engine::Analytics::OpenFileSink((dir / "blocker" / "save").string());
    Start();
    ASSERT_TRUE(FramesUntilReceived());
    EXPECT_EQ(*received, DependencyStatus::UnavailablePermission);

    // The repair: a missing save directory is created, and then all is well.
    received.reset();
    // Neither "new" nor "save" exists yet, so both levels have to be created.
    engine::Analytics::OpenFileSink((dir / "new" / "save").string());
    Start();
    ASSERT_TRUE(FramesUntilReceived());
    EXPECT_EQ(*received, DependencyStatus::Available);
    EXPECT_TRUE(fs::is_directory(dir / "new" / "save"));

    // The scratch directory is local and is removed when this body ends, before TearDown runs, so
    // the file sink has to be closed here.
    engine::Analytics::SetSink(nullptr);
}

TEST_F(DependencyCheckTest, ForcedStatusReachesTheContinuation) {
    engine::AnalyticsApp::Testing::forcedStatus = DependencyStatus::UnavailableUpdating;
    Start();
    ASSERT_TRUE(FramesUntilReceived());
    EXPECT_EQ(*received, DependencyStatus::UnavailableUpdating);
}
