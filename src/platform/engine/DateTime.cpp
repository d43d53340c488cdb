#include "platform/engine/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr long long TicksPerSecond = TimeSpan::TicksPerSecond;
constexpr long long TicksPerDay = TimeSpan::TicksPerDay;
constexpr long long SecondsPerDay = 86'400;

// The two kind bits of the binary code, and the mask of its tick bits.
constexpr unsigned long long KindUtcBit = 0x4000'0000'0000'0000ULL;
constexpr unsigned long long KindLocalBit = 0x8000'0000'0000'0000ULL;
constexpr unsigned long long TicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr long long TicksCeiling = 0x4000'0000'0000'0000LL;  // 2^62, the wrap of negative UTC ticks

constexpr long long MaxMilliseconds = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;  // 10000-01-01

constexpr int DaysPer400Years = 146'097;
constexpr int DaysPer100Years = 36'524;
constexpr int DaysPer4Years = 1'461;
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

struct CivilDate {
    int year, month, day, dayOfYear;  // dayOfYear from 1
};

CivilDate CivilFromTicks(long long ticks) {
    int days = static_cast<int>(ticks / TicksPerDay);
    int n400 = days / DaysPer400Years;
    days -= n400 * DaysPer400Years;
    int n100 = std::min(days / DaysPer100Years, 3);  // the 400th year's extra day stays in cycle 3
    days -= n100 * DaysPer100Years;
    int n4 = days / DaysPer4Years;
    days -= n4 * DaysPer4Years;
    int n1 = std::min(days / 365, 3);
    days -= n1 * 365;
    CivilDate date{};
    date.year = n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1;
    date.dayOfYear = days + 1;
    const int* table = DateTime::IsLeapYear(date.year) ? DaysToMonth366 : DaysToMonth365;
    int month = 1;
    while (days >= table[month]) ++month;
    date.month = month;
    date.day = days - table[month - 1] + 1;
    return date;
}

[[noreturn]] void OutOfRange(const char* what) { throw std::out_of_range(std::string("DateTime: ") + what); }

long long TicksOfDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) OutOfRange("year or month out of range");
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) OutOfRange("day out of range");
    const int* table = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    long long y = year - 1;
    long long days = y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
    return days * TicksPerDay;
}

long long TicksOfTime(int hour, int minute, int second, int millisecond) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        OutOfRange("time of day out of range");
    return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TicksPerSecond +
           millisecond * TimeSpan::TicksPerMillisecond;
}

// ---- the local zone ----

struct ZoneState {
    long long offsetSeconds = 0;
    bool daylight = false;
};

ZoneState ZoneAtUnixSeconds(long long seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) return {};
    return {static_cast<long long>(local.tm_gmtoff), local.tm_isdst > 0};
}

ZoneState ZoneAtUtcTicks(long long utcTicks) {
    return ZoneAtUnixSeconds(FloorDiv(utcTicks - DateTime::UnixEpochTicks, TicksPerSecond));
}

// The UTC ticks of a local wall-clock time. Around a change of offset a wall-clock time can name
// two instants (clocks went back: the repeated hour) or none (clocks went forward: the skipped
// hour). Repeated: the standard-time instant, or the daylight one when preferDaylight is set.
// Skipped: read with the standard offset, so 02:30 on a spring-forward night becomes 03:30
// daylight time. The offsets a day before and a day after bracket the change; two changes
// within two days do not occur in practice.
long long UtcTicksOfWallClock(long long localTicks, bool preferDaylight) {
    long long localSeconds = FloorDiv(localTicks - DateTime::UnixEpochTicks, TicksPerSecond);
    ZoneState before = ZoneAtUnixSeconds(localSeconds - SecondsPerDay);
    ZoneState after = ZoneAtUnixSeconds(localSeconds + SecondsPerDay);
    long long offsetSeconds = before.offsetSeconds;
    if (before.offsetSeconds != after.offsetSeconds) {
        ZoneState atBefore = ZoneAtUnixSeconds(localSeconds - before.offsetSeconds);
        ZoneState atAfter = ZoneAtUnixSeconds(localSeconds - after.offsetSeconds);
        bool beforeFits = atBefore.offsetSeconds == before.offsetSeconds;
        bool afterFits = atAfter.offsetSeconds == after.offsetSeconds;
        if (beforeFits && afterFits) {
            // Repeated hour; the earlier instant is the one read with the "before" offset. When
            // the zone only moved its base offset (neither or both in daylight time) the later
            // instant stands in for standard time.
            bool takeEarlier =
                atBefore.daylight != atAfter.daylight ? preferDaylight == atBefore.daylight : preferDaylight;
            offsetSeconds = takeEarlier ? before.offsetSeconds : after.offsetSeconds;
        } else if (afterFits) {
            offsetSeconds = after.offsetSeconds;
        } else if (!beforeFits) {
            offsetSeconds = before.daylight ? after.offsetSeconds : before.offsetSeconds;  // skipped hour
        }
    }
    return localTicks - offsetSeconds * TicksPerSecond;
}

// Whether a local time read from the UTC instant utcTicks needs the daylight mark to convert back.
bool NeedsDaylightMark(long long localTicks, long long utcTicks) {
    return UtcTicksOfWallClock(localTicks, false) != utcTicks && UtcTicksOfWallClock(localTicks, true) == utcTicks;
}

}  // namespace

// ---- TimeSpan ----

namespace {
TimeSpan SpanOf(double value, long long ticksPerUnit) {
    double ticks = std::round(value * static_cast<double>(ticksPerUnit));
    if (!(std::fabs(ticks) < 9.2e18)) throw std::out_of_range("TimeSpan: value out of range");
    return TimeSpan(static_cast<long long>(ticks));
}
}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double value) { return SpanOf(value, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return SpanOf(value, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return SpanOf(value, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double value) { return SpanOf(value, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double value) { return SpanOf(value, TicksPerDay); }

// ---- DateTime ----

DateTime::DateTime(long long ticks_, DateTimeKind kind_) : tickCount(ticks_), dateKind(kind_) {
    if (ticks_ < 0 || ticks_ > MaxTicks) OutOfRange("ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind_)
    : DateTime(year, month, day, hour, minute, second, 0, kind_) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind_)
    : tickCount(TicksOfDate(year, month, day) + TicksOfTime(hour, minute, second, millisecond)), dateKind(kind_) {}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) OutOfRange("month out of range");
    const int* table = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return table[month] - table[month - 1];
}

DateTime DateTime::UtcNow() {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    long long ticks = UnixEpochTicks + static_cast<long long>(now.tv_sec) * TicksPerSecond + now.tv_nsec / 100;
    return DateTime(Unchecked{}, std::clamp(ticks, 0LL, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind_) {
    return DateTime(Unchecked{}, value.tickCount, kind_);
}

int DateTime::Year() const { return CivilFromTicks(tickCount).year; }
int DateTime::Month() const { return CivilFromTicks(tickCount).month; }
int DateTime::Day() const { return CivilFromTicks(tickCount).day; }
int DateTime::DayOfYear() const { return CivilFromTicks(tickCount).dayOfYear; }

engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((tickCount / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(Unchecked{}, tickCount - tickCount % TicksPerDay, dateKind); }

DateTime DateTime::AddRounded(double value, long long millisecondsPerUnit) const {
    if (std::isnan(value)) OutOfRange("added value is not a number");
    double milliseconds = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
    if (milliseconds <= -static_cast<double>(MaxMilliseconds) || milliseconds >= static_cast<double>(MaxMilliseconds))
        OutOfRange("added value out of range");
    return AddTicks(static_cast<long long>(milliseconds) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddRounded(value, 1); }
DateTime DateTime::AddSeconds(double value) const { return AddRounded(value, 1'000); }
DateTime DateTime::AddMinutes(double value) const { return AddRounded(value, 60'000); }
DateTime DateTime::AddHours(double value) const { return AddRounded(value, 3'600'000); }
DateTime DateTime::AddDays(double value) const { return AddRounded(value, 86'400'000); }

DateTime DateTime::AddTicks(long long value) const {
    if (value > MaxTicks - tickCount || value < -tickCount) OutOfRange("result out of range");
    return DateTime(Unchecked{}, tickCount + value, dateKind);
}

long long DateTime::UtcTicksOfLocal() const { return UtcTicksOfWallClock(tickCount, ambiguousDst); }

DateTime DateTime::ToUniversalTime() const {
    if (dateKind == DateTimeKind::Utc) return *this;
    return DateTime(Unchecked{}, std::clamp(UtcTicksOfLocal(), 0LL, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::LocalFromUtcTicks(long long utcTicks) {
    long long local = utcTicks + ZoneAtUtcTicks(utcTicks).offsetSeconds * TicksPerSecond;
    if (local > MaxTicks) return DateTime(Unchecked{}, MaxTicks, DateTimeKind::Local);
    if (local < 0) return DateTime(Unchecked{}, 0, DateTimeKind::Local);
    return DateTime(Unchecked{}, local, DateTimeKind::Local, NeedsDaylightMark(local, utcTicks));
}

DateTime DateTime::ToLocalTime() const {
    if (dateKind == DateTimeKind::Local) return *this;
    return LocalFromUtcTicks(tickCount);
}

TimeSpan DateTime::LocalUtcOffset() const {
    if (dateKind == DateTimeKind::Utc) return TimeSpan(ZoneAtUtcTicks(tickCount).offsetSeconds * TicksPerSecond);
    return TimeSpan(tickCount - UtcTicksOfLocal());
}

long long DateTime::ToBinary() const {
    switch (dateKind) {
        case DateTimeKind::Unspecified:
            return tickCount;
        case DateTimeKind::Utc:
            return static_cast<long long>(static_cast<unsigned long long>(tickCount) | KindUtcBit);
        case DateTimeKind::Local:
            break;
    }
    long long stored = UtcTicksOfLocal();
    if (stored < 0) stored += TicksCeiling;
    return static_cast<long long>(static_cast<unsigned long long>(stored) | KindLocalBit);
}

bool DateTime::TryFromBinary(long long code, DateTime& out) {
    unsigned long long bits = static_cast<unsigned long long>(code);
    long long ticks = static_cast<long long>(bits & TicksMask);
    if ((bits & KindLocalBit) == 0) {
        if (ticks > MaxTicks) return false;
        out = DateTime(Unchecked{}, ticks, (bits & KindUtcBit) != 0 ? DateTimeKind::Utc : DateTimeKind::Unspecified);
        return true;
    }
    // Local: the ticks are UTC. Within a day below 2^62 they are a wrapped negative count.
    if (ticks > TicksCeiling - TicksPerDay) ticks -= TicksCeiling;
    long long utcForOffset = std::clamp(ticks, 0LL, MaxTicks);
    long long local = ticks + ZoneAtUtcTicks(utcForOffset).offsetSeconds * TicksPerSecond;
    // A time of day near year 1 that went below zero keeps its time of day on day one.
    if (local < 0) local += TicksPerDay;
    if (local < 0 || local > MaxTicks) return false;
    bool mark = ticks == utcForOffset && NeedsDaylightMark(local, ticks);
    out = DateTime(Unchecked{}, local, DateTimeKind::Local, mark);
    return true;
}

DateTime DateTime::FromBinary(long long code) {
    DateTime value;
    if (!TryFromBinary(code, value))
        throw std::invalid_argument("DateTime: binary code " + std::to_string(code) + " is outside the date range");
    return value;
}

long long DateTime::ToUnixSeconds() const {
    long long utc = dateKind == DateTimeKind::Utc ? tickCount : ToUniversalTime().tickCount;
    return FloorDiv(utc - UnixEpochTicks, TicksPerSecond);
}

DateTime DateTime::FromUnixSeconds(long long seconds) {
    constexpr long long MinSeconds = -UnixEpochTicks / TicksPerSecond;
    constexpr long long MaxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    if (seconds < MinSeconds || seconds > MaxSeconds) OutOfRange("Unix seconds out of range");
    return DateTime(Unchecked{}, UnixEpochTicks + seconds * TicksPerSecond, DateTimeKind::Utc);
}

std::string DateTime::ToString(std::string_view format) const {
    CivilDate date = CivilFromTicks(tickCount);
    if (format.empty() || format == "G")
        return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", date.month, date.day, date.year, Hour(), Minute(),
                           Second());
    if (format == "g")
        return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}", date.month, date.day, date.year, Hour(), Minute());
    if (format == "d") return fmt::format("{:02}/{:02}/{:04}", date.month, date.day, date.year);
    if (format == "t") return fmt::format("{:02}:{:02}", Hour(), Minute());
    if (format == "T") return fmt::format("{:02}:{:02}:{:02}", Hour(), Minute(), Second());
    if (format == "s")
        return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", date.year, date.month, date.day, Hour(), Minute(),
                           Second());
    if (format == "o" || format == "O") {
        std::string text = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}", date.year, date.month, date.day,
                                       Hour(), Minute(), Second(), tickCount % TicksPerSecond);
        if (dateKind == DateTimeKind::Utc) {
            text.push_back('Z');
        } else if (dateKind == DateTimeKind::Local) {
            long long minutes = LocalUtcOffset().Ticks() / TimeSpan::TicksPerMinute;
            text +=
                fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
        }
        return text;
    }
    throw std::invalid_argument("DateTime: unknown format \"" + std::string(format) + "\"");
}

}  // namespace engine
