#pragma once
// Analytics: the game's door to the analytics sink. LogEvent hands one named event with text
// parameters to the sink open at the time, stamped with the current UTC time. Main thread only.
//
// The app opens the file sink at boot (OpenFileSink(save directory)); until a sink is open,
// events are dropped (one warning says so), so code may log events whether or not anything
// records them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

class Analytics {
public:
    static void LogEvent(std::string_view name, std::vector<Parameter> parameters = {});
    static void LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue);

    // <directory>/analytics.jsonl from now on.
    static void OpenFileSink(const std::string& directory);
    // Any sink, or null to record nothing. Returns the sink in place (null when none).
    static AnalyticsSink* SetSink(std::unique_ptr<AnalyticsSink> sink);
    static AnalyticsSink* Sink();
};

}  // namespace engine
