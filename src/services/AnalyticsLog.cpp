/*
 * Translates a moment into at most one SDK event: three of the moments share the Job and Date
 * layout built by LogJobEvent, while OtherEvent uses the caller's title as its parameter name.
 */
#include "services/AnalyticsLog.h"

#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/engine/DateTime.h"

namespace {

void LogJobEvent(std::string_view eventName, std::string_view details) {
    engine::Analytics::LogEvent(eventName, {engine::Parameter{"Job", std::string(details)},
                                            engine::Parameter{"Date", engine::DateTime::Now().ToString("g")}});
}

}  // namespace

void AnalyticsLog::LogEvent(AnalyticsEvents logEvent, std::string_view details, std::string_view otherEventTitle) {
    switch (logEvent) {
        case AnalyticsEvents::LevelStart:
            LogJobEvent("Game_started_v_ii", details);
            break;
        case AnalyticsEvents::LevelCompleted:
            LogJobEvent("Game_quit_v_ii", details);
            break;
        case AnalyticsEvents::LevelCompletedMiniTask:
            LogJobEvent("Mini_Task_Com_v_ii", details);
            break;
        case AnalyticsEvents::OtherEvent:
            // With the title "Shop" and the details "opened", the event carries Shop = opened.
            if (!otherEventTitle.empty()) engine::Analytics::LogEvent("Other_Event_v_ii", otherEventTitle, details);
            break;
        // Sends nothing; a value outside the enumeration does the same, as the switch has no
        // default.
        case AnalyticsEvents::GamePlaySessionTime:
            break;
    }
}
