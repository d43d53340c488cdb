/*
 * Checks what AnalyticsLog hands to the analytics backend, using the events the fixture records.
 * Job events carry the job and the date, the free-form event carries one parameter named by its
 * title, and some calls send nothing.
 */
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"
#include "services/AnalyticsLog.h"
#include "support/ServicesFixture.h"

namespace {

class AnalyticsLogTest : public servicestest::ServicesFixture {};

// One row pairs an enum value with the name it is sent under. The names do not mirror the enum:
// LevelCompleted goes out as "Game_quit_v_ii".
struct JobEventCase {
    AnalyticsEvents logEvent;
    const char* details;
    const char* eventName;
};

}  // namespace

TEST_F(AnalyticsLogTest, JobEventsCarryTheJobAndTheLocalDate) {
    const JobEventCase cases[] = {
        {AnalyticsEvents::LevelStart, "3", "Game_started_v_ii"},
        {AnalyticsEvents::LevelCompleted, "17", "Game_quit_v_ii"},
        {AnalyticsEvents::LevelCompletedMiniTask, "TASK_2", "Mini_Task_Com_v_ii"},
    };
    for (const JobEventCase& c : cases) {
        SCOPED_TRACE(c.eventName);
        analytics->events.clear();
        // The clock is read on both sides of the call because the text stops at minutes. If the
        // minute turns from 10:59 to 11:00 in between, the event may carry either, and both are
        // accepted.
        std::string before = engine::DateTime::Now().ToString("g");
        AnalyticsLog::LogEvent(c.logEvent, c.details, "ignored title");
        std::string after = engine::DateTime::Now().ToString("g");

        ASSERT_EQ(analytics->events.size(), 1u);
        const engine::AnalyticsEvent& e = analytics->events[0];
        EXPECT_EQ(e.name, c.eventName);
        ASSERT_EQ(e.parameters.size(), 2u);
        EXPECT_EQ(e.parameters[0], (engine::Parameter{"Job", c.details}));
        EXPECT_EQ(e.parameters[1].name, "Date");
        const std::string& date = e.parameters[1].value;
        EXPECT_TRUE(std::regex_match(date, std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d)"))) << date;
        EXPECT_TRUE(date == before || date == after) << date;
    }
}

TEST_F(AnalyticsLogTest, OtherEventNamesItsOneParameterAfterTheTitle) {
    AnalyticsLog::LogEvent(AnalyticsEvents::OtherEvent, "3", "Truck_Purchased");
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "Other_Event_v_ii");
    // The title becomes the parameter's name and the details its value; unlike the job events, no
    // "Date" is added.
    EXPECT_EQ(analytics->events[0].parameters, (std::vector<engine::Parameter>{{"Truck_Purchased", "3"}}));
}

TEST_F(AnalyticsLogTest, SomeCallsSendNothing) {
    AnalyticsLog::LogEvent(AnalyticsEvents::OtherEvent, "3");  // no title
    AnalyticsLog::LogEvent(AnalyticsEvents::OtherEvent, "3", "");
    // This event is dropped even with a title and details, so it is the event type that decides
    // here.
    AnalyticsLog::LogEvent(AnalyticsEvents::GamePlaySessionTime, "120", "Session");
    AnalyticsLog::LogEvent(static_cast<AnalyticsEvents>(99), "1");  // a value from a damaged setting
    EXPECT_TRUE(analytics->events.empty());
}
