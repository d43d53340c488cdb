#pragma once
// MemoryAnalyticsSink: keeps every event in a list, for tests. Hold a pointer to it after
// handing it to Analytics::SetSink; it lives until the sink is replaced.
#include <vector>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void Write(const AnalyticsEvent& event) override { events.push_back(event); }
    std::vector<AnalyticsEvent> events;
};

}  // namespace engine
