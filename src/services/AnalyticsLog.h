#pragma once
// AnalyticsLog: the game's analytics moments as events, at most one per call:
//
//   LevelStart             -> "Game_started_v_ii"  Job = details, Date = now
//   LevelCompleted         -> "Game_quit_v_ii"     Job = details, Date = now
//   LevelCompletedMiniTask -> "Mini_Task_Com_v_ii" Job = details, Date = now
//   OtherEvent             -> "Other_Event_v_ii"   <otherEventTitle> = details; nothing without a title
//   GamePlaySessionTime    -> nothing
//
// "Date" is the local time in the short general pattern "g" (MM/dd/yyyy HH:mm). Events go out
// whether or not AnalyticsBootstrap has finished its dependency check.
#include <string_view>

#include "services/AnalyticsEvents.h"

class AnalyticsLog {
public:
    // An empty otherEventTitle counts as absent.
    static void LogEvent(AnalyticsEvents logEvent, std::string_view details, std::string_view otherEventTitle = {});
};
