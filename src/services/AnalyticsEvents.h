/*
 * Gives each analytics moment a fixed number and a text name, the latter through a specialisation
 * of the engine's enum table.
 */
#pragma once
// The game's analytics moments (AnalyticsLog::LogEvent turns each into its event).
#include <cstdint>

#include "platform/engine/EnumNames.h"

enum class AnalyticsEvents : int32_t {
    LevelStart = 0,
    LevelCompleted = 1,
    OtherEvent = 2,
    GamePlaySessionTime = 3,
    LevelCompletedMiniTask = 4,
};

// The table is written by hand, so a new enumerator needs its own entry here too.
template <>
struct engine::EnumTable<AnalyticsEvents> {
    static constexpr std::pair<AnalyticsEvents, std::string_view> entries[] = {
        {AnalyticsEvents::LevelStart, "LevelStart"},
        {AnalyticsEvents::LevelCompleted, "LevelCompleted"},
        {AnalyticsEvents::OtherEvent, "OtherEvent"},
        {AnalyticsEvents::GamePlaySessionTime, "GamePlaySessionTime"},
        {AnalyticsEvents::LevelCompletedMiniTask, "LevelCompletedMiniTask"}};
};
