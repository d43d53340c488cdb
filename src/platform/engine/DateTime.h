#pragma once
// Calendar time as the game stores and shows it: 100-ns ticks since 0001-01-01 00:00:00 on the
// proleptic Gregorian calendar, tagged with a kind (local, UTC or unspecified).
//
// Data layout of the saved 64-bit code (ToBinary/FromBinary), which must stay readable across
// versions: bits 0..61 hold ticks, bits 62..63 the kind (00 unspecified, 01 UTC, 10 local). A
// local time is stored as the ticks of the same instant in UTC, so a save made in one time zone
// reads back as the right instant in another; a negative UTC tick count (a local time within
// the first day whose zone is east of UTC) wraps by adding 2^62.
//
// The local zone is the process's (TZ and /etc/localtime, through localtime_r). glibc reads TZ
// once: code that changes it at run time (tests) must call tzset() afterwards.
//
// Hazard: comparisons and subtraction look at ticks only, never at the kind, so a local and a
// UTC time compare as if both were in one zone; convert first.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// A signed interval in 100-ns ticks.
class TimeSpan {
public:
    static constexpr long long TicksPerMillisecond = 10'000;
    static constexpr long long TicksPerSecond = 10'000'000;
    static constexpr long long TicksPerMinute = 60 * TicksPerSecond;
    static constexpr long long TicksPerHour = 60 * TicksPerMinute;
    static constexpr long long TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(long long ticks_) : tickCount(ticks_) {}
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : tickCount(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}
    constexpr TimeSpan(int days, int hours, int minutes, int seconds)
        : tickCount(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan FromTicks(long long ticks_) { return TimeSpan(ticks_); }
    // Rounded to the nearest tick.
    static TimeSpan FromMilliseconds(double value);
    static TimeSpan FromSeconds(double value);
    static TimeSpan FromMinutes(double value);
    static TimeSpan FromHours(double value);
    static TimeSpan FromDays(double value);

    constexpr long long Ticks() const { return tickCount; }
    // Components truncate toward zero: -90 minutes is Hours() -1, Minutes() -30.
    constexpr int Days() const { return static_cast<int>(tickCount / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(tickCount / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(tickCount / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(tickCount / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(tickCount / TicksPerMillisecond % 1000); }
    constexpr double TotalMilliseconds() const { return static_cast<double>(tickCount) / TicksPerMillisecond; }
    constexpr double TotalSeconds() const { return static_cast<double>(tickCount) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(tickCount) / TicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(tickCount) / TicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(tickCount) / TicksPerDay; }
    constexpr TimeSpan Duration() const { return TimeSpan(tickCount < 0 ? -tickCount : tickCount); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(tickCount + o.tickCount); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(tickCount - o.tickCount); }
    constexpr TimeSpan operator-() const { return TimeSpan(-tickCount); }
    constexpr TimeSpan& operator+=(TimeSpan o) {
        tickCount += o.tickCount;
        return *this;
    }
    constexpr TimeSpan& operator-=(TimeSpan o) {
        tickCount -= o.tickCount;
        return *this;
    }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    long long tickCount = 0;
};

class DateTime {
public:
    static constexpr long long MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999
    static constexpr long long UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00

    constexpr DateTime() = default;  // 0001-01-01 00:00:00, unspecified
    /// Throws std::out_of_range for ticks outside [0, MaxTicks].
    explicit DateTime(long long ticks_, DateTimeKind kind_ = DateTimeKind::Unspecified);
    /// Throws std::out_of_range for a date or time that does not exist (2025-02-29, 24:00).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind_ = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind_ = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime UtcNow();
    static DateTime Now();    // local
    static DateTime Today();  // local midnight
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind_);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr long long Ticks() const { return tickCount; }
    constexpr DateTimeKind Kind() const { return dateKind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    engine::DayOfWeek DayOfWeek() const;
    constexpr int Hour() const { return static_cast<int>(tickCount / TimeSpan::TicksPerHour % 24); }
    constexpr int Minute() const { return static_cast<int>(tickCount / TimeSpan::TicksPerMinute % 60); }
    constexpr int Second() const { return static_cast<int>(tickCount / TimeSpan::TicksPerSecond % 60); }
    constexpr int Millisecond() const { return static_cast<int>(tickCount / TimeSpan::TicksPerMillisecond % 1000); }
    DateTime Date() const;  // midnight of the same day, same kind
    constexpr TimeSpan TimeOfDay() const { return TimeSpan(tickCount % TimeSpan::TicksPerDay); }

    // Fractional amounts are rounded to whole milliseconds, halves away from zero, before they are
    // added (so a frame's step of 0.0166 s adds 17 ms): the game clock's catch-up relies on it.
    // All Add operations throw std::out_of_range when the result leaves [0, MaxTicks].
    DateTime AddMilliseconds(double value) const;
    DateTime AddSeconds(double value) const;
    DateTime AddMinutes(double value) const;
    DateTime AddHours(double value) const;
    DateTime AddDays(double value) const;
    DateTime AddTicks(long long value) const;
    DateTime Add(TimeSpan value) const { return AddTicks(value.Ticks()); }

    /// Local → UTC with the local zone's offset at that moment; unspecified counts as local. The
    /// result saturates at MinValue/MaxValue.
    DateTime ToUniversalTime() const;
    /// UTC → local; unspecified counts as UTC. Saturates at MinValue/MaxValue.
    DateTime ToLocalTime() const;
    /// The local zone's offset from UTC in force at this time (local and unspecified read as local
    /// times, UTC as an instant).
    TimeSpan LocalUtcOffset() const;

    /// The 64-bit code described at the top of this file.
    long long ToBinary() const;
    /// Decodes a ToBinary code; a local code turns into the current zone's local time. Throws
    /// std::invalid_argument for a code outside the date range.
    static DateTime FromBinary(long long code);
    /// FromBinary for data from outside (a save file): false instead of an exception.
    static bool TryFromBinary(long long code, DateTime& out);

    /// Whole seconds since 1970-01-01 00:00:00 UTC, rounded down; local and unspecified times are
    /// converted to UTC first.
    long long ToUnixSeconds() const;
    /// A UTC time; throws std::out_of_range outside years 1 to 9999.
    static DateTime FromUnixSeconds(long long seconds);

    /// Standard patterns of the invariant culture: "d" MM/dd/yyyy, "g" MM/dd/yyyy HH:mm,
    /// "G" (and "") MM/dd/yyyy HH:mm:ss, "t" HH:mm, "T" HH:mm:ss, "s" yyyy-MM-ddTHH:mm:ss,
    /// "o" yyyy-MM-ddTHH:mm:ss.fffffff with "Z" for UTC or the offset for local.
    /// Throws std::invalid_argument for any other pattern.
    std::string ToString(std::string_view format) const;
    std::string ToString() const { return ToString("G"); }

    constexpr TimeSpan operator-(DateTime o) const { return TimeSpan(tickCount - o.tickCount); }
    DateTime operator+(TimeSpan t) const { return AddTicks(t.Ticks()); }
    DateTime operator-(TimeSpan t) const { return AddTicks(-t.Ticks()); }
    constexpr bool operator==(const DateTime& o) const { return tickCount == o.tickCount; }
    constexpr auto operator<=>(const DateTime& o) const { return tickCount <=> o.tickCount; }

private:
    struct Unchecked {};
    constexpr DateTime(Unchecked, long long ticks_, DateTimeKind kind_, bool ambiguousDst_ = false)
        : tickCount(ticks_), dateKind(kind_), ambiguousDst(ambiguousDst_) {}
    DateTime AddRounded(double value, long long ticksPerUnit) const;
    static DateTime LocalFromUtcTicks(long long utcTicks);
    long long UtcTicksOfLocal() const;

    long long tickCount = 0;
    DateTimeKind dateKind = DateTimeKind::Unspecified;
    // A local time inside the repeated hour when clocks go back names two instants; this marks
    // the earlier (daylight) one, so converting a UTC time to local and back is lossless.
    bool ambiguousDst = false;
};

}  // namespace engine
