#pragma once
// The command line of the haulway executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::string saveDir;  // empty: the default save directory
    std::optional<std::uint32_t> seed;
    std::int64_t frames = -1;            // -1: run until the game quits
    std::string screenshot;              // desktop: write a PNG after `frames` frames
    std::string autoplay;                // a plan for the autopilot, e.g. "job:3"
    std::int64_t benchFrames = 0;        // desktop: time this many frames and print the figures
    int clockMinutes = -1;               // --clock HH:MM: the game clock's time of day at start, in minutes
    std::int64_t clockShiftSeconds = 0;  // the game's wall clock runs this far ahead (behind if negative)
    bool help = false;
};

struct ParseResult {
    std::optional<CommandLine> line;
    std::string error;  // set when line is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
// "90", "23h59m", "-2d", "+1d12h": a sign, then whole numbers each followed by d, h, m or s
// (a bare number is seconds). False for anything else or beyond 100,000 days either way.
bool ParseClockShift(const std::string& text, std::int64_t& seconds);
std::string Usage();
