/*
 * Passes log lines to stderr, to an optional append-mode file and to the live captures. The level
 * methods all end in Write, which reads one shared Sink, built on first use. Opening or closing a
 * log file swaps the stream held there, while a LogCapture enters its own address on construction
 * and takes it out on destruction.
 */
#include "platform/engine/Debug.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct Sink {
    std::unique_ptr<std::ofstream> file;
    std::vector<LogCapture*> captures;
    bool echo = true;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }

void Debug::Write(LogLevel level, std::string_view message) {
    Sink& sink = TheSink();
    if (sink.echo) {
        // The precision argument bounds the text, because a string_view need not end in a null
        // character.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
    }
    if (sink.file) {
        *sink.file << Prefix(level) << message << '\n';
        // Flushed after each line, so finished lines don't sit in the stream's buffer if the
        // process dies.
        sink.file->flush();
    }
    // Captures get the bare message with its level beside it: LogError("x") prints "error: x", yet
    // Count("x") finds it.
    for (LogCapture* capture : sink.captures) capture->lines.push_back({level, std::string(message)});
}

void Debug::OpenLogFile(const std::string& path) {
    auto file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*file) {
        // Any earlier file is still in place here, so this error reaches it too.
        LogError("cannot open the log file " + path);
        return;
    }
    TheSink().file = std::move(file);
}

void Debug::CloseLogFile() { TheSink().file.reset(); }
void Debug::SetEchoToStderr(bool echo) { TheSink().echo = echo; }

LogCapture::LogCapture() { TheSink().captures.push_back(this); }
LogCapture::~LogCapture() { std::erase(TheSink().captures, this); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsSubstring(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text == text; }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
