// The main-thread queue lives in platform/engine; it is tested here with its first client, the
// analytics dependency check.
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MainThread.h"
#include "support/HeadlessScene.h"

namespace {

// Clears the shared queue on both sides of each test, because posted calls outlive the code that
// posted them.
class MainThreadQueue : public testsupport::HeadlessScene {
protected:
    std::vector<std::string> ran;
    void SetUp() override {
        HeadlessScene::SetUp();
        engine::MainThread::DiscardPending();
    }
    void TearDown() override {
        // Calls still queued here hold pointers to this fixture and must not run after it is gone.
        engine::MainThread::DiscardPending();
        HeadlessScene::TearDown();
    }
};

}  // namespace

TEST_F(MainThreadQueue, PostsRunInOrderDuringTheNextFrameNeverInsidePost) {
    engine::MainThread::Post([this] { ran.push_back("a"); });
    engine::MainThread::Post([this] {
        ran.push_back("b");
        // Posted while draining: waits for the next frame, so a self-posting call cannot stall one.
        engine::MainThread::Post([this] { ran.push_back("c"); });
    });
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(MainThreadQueue, WorkerPostsRunOnTheMainThread) {
    std::thread::id where;
    std::thread worker([&] { engine::MainThread::Post([&] { where = std::this_thread::get_id(); }); });
    // Joining guarantees that the post has been queued. The id is still empty afterwards, which
    // shows that the worker did not run the call itself.
    worker.join();
    EXPECT_EQ(where, std::thread::id());
    Frames(1);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(MainThreadQueue, ResetDropsWorkPostedForTheOldWorld) {
    engine::MainThread::Post([this] { ran.push_back("before reset"); });
    // Only the call posted after the reset may run, so a reset must empty the queue without
    // leaving it unusable.
    engine::Engine::Get().Reset();
    engine::MainThread::Post([this] { ran.push_back("after reset"); });
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"after reset"}));
    // The persistent scene must stay empty, so the queue may not depend on an object placed there.
    EXPECT_TRUE(engine::Engine::Get().PersistentScene().RootTransforms().empty()) << "no hidden helper objects";
}
