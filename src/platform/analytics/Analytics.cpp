/*
 * Passes named events to whichever sink is installed. Both LogEvent forms end in the same path,
 * which drops nameless events, warns once when no sink is open, and otherwise stamps the time and
 * writes. The sink sits in one static slot that owns it.
 */
#include "platform/analytics/Analytics.h"

#include "platform/analytics/FileAnalyticsSink.h"
#include "platform/engine/Debug.h"

namespace engine {
namespace {

std::unique_ptr<AnalyticsSink>& Slot() {
    static std::unique_ptr<AnalyticsSink> sink;
    return sink;
}

}  // namespace

void Analytics::LogEvent(std::string_view name, std::vector<Parameter> parameters) {
    if (name.empty()) {
        Debug::LogError("analytics: an event without a name was dropped");
        return;
    }
    AnalyticsSink* sink = Slot().get();
    if (!sink) {
        static bool warned = false;
        if (!warned) Debug::LogWarning("analytics: no sink is open; events are not recorded");
        warned = true;
        return;
    }
    sink->Write(AnalyticsEvent{std::string(name), std::move(parameters), DateTime::UtcNow()});
}

void Analytics::LogEvent(std::string_view name, std::string_view parameterName, std::string_view parameterValue) {
    LogEvent(name, {Parameter{std::string(parameterName), std::string(parameterValue)}});
}

void Analytics::OpenFileSink(const std::string& directory) { SetSink(std::make_unique<FileAnalyticsSink>(directory)); }

AnalyticsSink* Analytics::SetSink(std::unique_ptr<AnalyticsSink> sink) {
    // The previous sink is destroyed by this assignment, so pointers obtained earlier from Sink()
    // or SetSink() become invalid.
    Slot() = std::move(sink);
    return Slot().get();
}

AnalyticsSink* Analytics::Sink() { return Slot().get(); }

}  // namespace engine
