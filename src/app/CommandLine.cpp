/*
 * Turns the program's arguments into a CommandLine record, or into an error message at the first
 * one that can't be used. ParseCommandLine walks the list once from left to right, and an option
 * with a value takes the argument after it. Plain numbers go through ParseNumber and --clock-shift
 * goes through ParseClockShift, both of which refuse text with anything left over. Nothing here
 * acts on the options or prints; the caller does that with the returned record, the error and the
 * text from Usage.
 */
#include "app/CommandLine.h"

#include <charconv>

namespace {

// Comparing end with the end of the text is what refuses "12x", where from_chars stops happily
// after 12. In that case out already holds 12, so it means nothing unless the result is true. A
// leading '+' or space is refused too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool ParseClockShift(const std::string& text, std::int64_t& seconds) {
    // 8,640,000,000 seconds, more than 32 bits hold, hence the 64-bit arithmetic.
    constexpr std::int64_t kLimit = 100'000LL * 86'400;
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    const std::size_t digitsFrom = i;
    std::int64_t total = 0;
    while (i < text.size()) {
        std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        std::int64_t amount = 0;
        // At most 12 digits keeps amount * 86'400 under 8.64e16, so the sum below can't overflow
        // before it is tested against kLimit.
        if (i == start || i - start > 12 || !ParseNumber(text.substr(start, i - start), amount)) return false;
        std::int64_t unit = 1;
        if (i < text.size()) {
            switch (text[i]) {
                case 'd':
                    unit = 86'400;
                    break;
                case 'h':
                    unit = 3'600;
                    break;
                case 'm':
                    unit = 60;
                    break;
                case 's':
                    unit = 1;
                    break;
                default:
                    return false;
            }
            ++i;
        } else if (start != digitsFrom) {
            return false;  // "1h30": a unit on every part but the only one
        }
        // "23h59m" adds 82,800 and then 3,540, giving 86,340.
        total += amount * unit;
        if (total > kLimit) return false;
    }
    // Written only on success, so refused text leaves the caller's value alone.
    seconds = negative ? -total : total;
    return true;
}

std::string Usage() {
    return "usage: haulway [--headless] [--save-dir DIR] [--seed N] [--frames N]\n"
           "               [--autoplay PLAN] [--screenshot FILE] [--bench-frames N] [--clock HH:MM]\n"
           "               [--clock-shift TIME]\n"
           "  --headless         run without a window (fixed 1/60 s steps)\n"
           "  --save-dir DIR     where the save store and logs live (default: $XDG_DATA_HOME/haulway)\n"
           "  --seed N           seed of the game's random numbers\n"
           "  --frames N         quit after N frames\n"
           "  --autoplay PLAN    let the autopilot play PLAN: job:N, job:N:no-trailer, menu:free-drive, menu:job\n"
           "  --screenshot FILE  desktop: write the frame after --frames N as a PNG and quit\n"
           "  --bench-frames N   desktop: time N frames and print the mean and median frame time\n"
           "  --clock HH:MM      set the driving scene's clock to HH:MM (24-hour) today before starting\n"
           "  --clock-shift TIME run the game's wall clock TIME ahead of the device's (daily rewards):\n"
           "                     seconds or parts like 23h59m, 1d, -2h\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index, so the value isn't read again as an option. It takes the
        // next argument whatever it starts with, which lets "-2h" through.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless")
            line.headless = true;
        else if (a == "--help" || a == "-h")
            line.help = true;
        else if (a == "--save-dir") {
            if (!value(line.saveDir) || line.saveDir.empty()) return {std::nullopt, "--save-dir needs a directory"};
        } else if (a == "--seed") {
            std::uint32_t seed = 0;
            if (!value(v) || !ParseNumber(v, seed)) return {std::nullopt, "--seed needs a whole number"};
            line.seed = seed;
        } else if (a == "--frames") {
            // Zero is allowed; negatives are refused because -1 already stands for no limit.
            if (!value(v) || !ParseNumber(v, line.frames) || line.frames < 0)
                return {std::nullopt, "--frames needs a whole number of frames"};
        } else if (a == "--bench-frames") {
            if (!value(v) || !ParseNumber(v, line.benchFrames) || line.benchFrames <= 0)
                return {std::nullopt, "--bench-frames needs a positive whole number"};
        } else if (a == "--screenshot") {
            if (!value(line.screenshot) || line.screenshot.empty()) return {std::nullopt, "--screenshot needs a file"};
        } else if (a == "--clock") {
            int hour = -1, minute = -1;
            const auto colon = value(v) ? v.find(':') : std::string::npos;
            // A missing value and a missing colon both arrive here as npos. The size test wants
            // exactly two characters after the colon: "9:05" passes, "9:5" doesn't. "21:30"
            // becomes 1290 minutes.
            if (colon == std::string::npos || !ParseNumber(v.substr(0, colon), hour) ||
                !ParseNumber(v.substr(colon + 1), minute) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
                v.size() - colon != 3)
                return {std::nullopt, "--clock needs a time of day as HH:MM, e.g. 21:30"};
            line.clockMinutes = hour * 60 + minute;
        } else if (a == "--clock-shift") {
            if (!value(v) || !ParseClockShift(v, line.clockShiftSeconds))
                return {std::nullopt, "--clock-shift needs a time such as 90, 23h59m or -1d"};
        } else if (a == "--autoplay") {
            if (!value(line.autoplay) || line.autoplay.empty()) return {std::nullopt, "--autoplay needs a plan"};
        } else {
            return {std::nullopt, "unknown option: " + a};
        }
    }
    // A repeated option simply overwrites the earlier value.
    return {line, {}};
}
