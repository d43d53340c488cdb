#pragma once
// FileAnalyticsSink: appends each event as one JSON line to <directory>/analytics.jsonl and
// flushes it before returning, so a crash loses no event already logged:
//
//   {"event":"Game_started_v_ii","params":{"Job":"3","Date":"05/01/2024 14:05"},"time":"2024-05-01T12:05:09.1234567Z"}
//
// "time" is UTC in the round-trip form. Parameters keep their order; a repeated name keeps its
// last value (the line is a JSON object). Text that is not valid UTF-8 is written with
// replacement characters rather than failing. A file that cannot be opened or written is
// reported once on the error log; the events are then dropped and the game goes on.
#include <fstream>
#include <string>

#include "platform/analytics/AnalyticsSink.h"

namespace engine {

class FileAnalyticsSink : public AnalyticsSink {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit FileAnalyticsSink(std::string directory);
    void Write(const AnalyticsEvent& event) override;
    std::string Directory() const override { return directory; }
    const std::string& path() const { return filePath; }

    // The line written for an event, without the newline.
    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    bool Open();

    std::string directory;
    std::string filePath;
    std::ofstream out;
    bool reported = false;  // the error line went out once already
};

}  // namespace engine
