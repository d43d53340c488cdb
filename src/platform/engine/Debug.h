#pragma once
// The one diagnostic sink: every line goes to stderr, to the log file in the save directory once
// one is opened, and to any capture a test holds.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Appends every line to this file from now on (the save directory's haulway.log).
    static void OpenLogFile(const std::string& path);
    static void CloseLogFile();
    // stderr echo; tests turn it off to keep their output readable.
    static void SetEchoToStderr(bool echo);
};

// Records every line written while it lives; captures nest, the newest sees every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    bool Contains(std::string_view text) const;           // any line equal to text
    bool ContainsSubstring(std::string_view text) const;  // any line containing text
    int Count(std::string_view text) const;               // lines equal to text
    int CountLevel(LogLevel level) const;
    void Clear() { lines.clear(); }

private:
    friend class Debug;
    std::vector<LogLine> lines;
};

}  // namespace engine
