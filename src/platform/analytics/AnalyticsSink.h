#pragma once
// Where analytics events go: the JSON-lines file of the save directory in the game, an
// in-memory list in tests. Sinks are used on the main thread only.
#include <string>
#include <vector>

#include "platform/engine/DateTime.h"

namespace engine {

// One named text parameter of an event.
struct Parameter {
    std::string name;
    std::string value;
    bool operator==(const Parameter&) const = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<Parameter> parameters;
    DateTime time;  // UTC
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
    // The directory the sink writes into, for the dependency check; empty when it writes none.
    virtual std::string Directory() const { return {}; }
};

}  // namespace engine
