/*
 * Checks the analytics start-up component: the stored first-start mark, the asynchronous
 * dependency check with its good and bad outcomes, and the find-or-create access.
 */
#include <gtest/gtest.h>

#include "core/PrefsStore.h"
#include "services/AnalyticsBootstrap.h"
#include "services/AnalyticsLog.h"
#include "support/ServicesFixture.h"

namespace {
class AnalyticsBootstrapTest : public servicestest::ServicesFixture {};
}  // namespace

TEST_F(AnalyticsBootstrapTest, FirstTimeStartsUntilMarked) {
    EXPECT_TRUE(AnalyticsBootstrap::FirstTimeStarts());
    // The argument is not what gets stored: passing false still writes 1 under "FirstTimeStart",
    // and from then on the start no longer counts as the first.
    AnalyticsBootstrap::SetFirstTimeStarts(false);  // any value marks it
    EXPECT_FALSE(AnalyticsBootstrap::FirstTimeStarts());
    EXPECT_EQ(Pluginss::PrefsStore::GetInt("FirstTimeStart"), 1);
}

TEST_F(AnalyticsBootstrapTest, AvailableDependenciesInitialise) {
    auto* bootstrap = Create("Analytics")->AddComponent<AnalyticsBootstrap>();
    EXPECT_FALSE(bootstrap->initialized());
    EXPECT_EQ(bootstrap->app(), nullptr);
    // The dependency check finishes some frames later, so the test waits for it; until then app()
    // is null.
    ASSERT_TRUE(FramesUntil([&] { return bootstrap->initialized(); }));
    EXPECT_EQ(bootstrap->app(), &engine::AnalyticsApp::DefaultInstance());
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 0);
}

TEST_F(AnalyticsBootstrapTest, UnresolvedDependenciesAreLoggedAndEventsStillGoOut) {
    // Forced before the component exists, so its check can only see the bad status.
    engine::AnalyticsApp::Testing::forcedStatus = engine::DependencyStatus::UnavailableOther;
    auto* bootstrap = Create("Analytics")->AddComponent<AnalyticsBootstrap>();
    const char* line = "Could not resolve all analytics dependencies: UnavailableOther";
    ASSERT_TRUE(FramesUntil([&] { return log->Contains(line); }));
    EXPECT_FALSE(bootstrap->initialized());
    EXPECT_EQ(bootstrap->app(), nullptr);

    // AnalyticsLog does not wait for the bootstrap: the event is sent although app() is still
    // null.
    AnalyticsLog::LogEvent(AnalyticsEvents::LevelStart, "0");
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(AnalyticsBootstrapTest, InstanceFindsOrCreates) {
    AnalyticsBootstrap* made = AnalyticsBootstrap::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name, "AnalyticsBootstrap");
    EXPECT_EQ(AnalyticsBootstrap::Instance(), made);
}
