/*
 * Turns each event into one line of JSON and appends it to a file that is opened on the first
 * write and then kept open. Write goes through Open each time, so after a failure the next event
 * tries again, while the shared reported flag keeps the log to one error line.
 */
#include "platform/analytics/FileAnalyticsSink.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"

namespace engine {

// The path is built from the member, which is initialised first; the argument has been moved from
// by then.
FileAnalyticsSink::FileAnalyticsSink(std::string dir)
    : directory(std::move(dir)), filePath((std::filesystem::path(directory) / kFileName).string()) {}

bool FileAnalyticsSink::Open() {
    if (out.is_open()) return true;
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    out.open(filePath, std::ios::out | std::ios::app | std::ios::binary);
    return out.is_open();
}

void FileAnalyticsSink::Write(const AnalyticsEvent& event) {
    if (!Open()) {
        if (!reported) Debug::LogError("analytics: cannot open " + filePath + "; events are not recorded");
        reported = true;
        return;
    }
    out << ToJsonLine(event) << '\n';
    out.flush();
    if (!out) {
        if (!reported) Debug::LogError("analytics: writing " + filePath + " failed; events are not recorded");
        reported = true;
        out.close();  // the next event tries a fresh stream
        out.clear();
    }
}

std::string FileAnalyticsSink::ToJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // Assigning by key keeps a repeated name at its first position: A=1, B=2, A=3 gives A "3",
    // then B "2".
    for (const auto& p : event.parameters) params[p.name] = p.value;
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["params"] = std::move(params);
    line["time"] = event.time.ToString("o");
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
