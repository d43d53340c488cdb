/*
 * Checks the engine's DateTime and TimeSpan: calendar fields, text patterns, arithmetic, the
 * 64-bit binary code, time zone conversion and Unix seconds. Times are counted in ticks of 100 ns
 * from midnight on 1 January of year 1, and most expectations are fixed numbers or come from a
 * calendar counted inside the test. Local conversions depend on the process's TZ setting, so tests
 * that need a zone hold a ZoneScope, which changes that shared setting and restores it when it
 * goes out of scope. Such tests must not run beside other threads that read the zone.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/DateTime.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::DayOfWeek;
using engine::TimeSpan;

constexpr long long TicksPerHour = TimeSpan::TicksPerHour;
constexpr long long TicksPerDay = TimeSpan::TicksPerDay;
// The two top bits of the binary code carry the kind. The 62 bits below hold the ticks, which is
// enough: the largest tick count is about 3.16e18 and 2^62 is about 4.61e18.
constexpr unsigned long long LocalBit = 1ULL << 63;
constexpr unsigned long long UtcBit = 1ULL << 62;

// Runs a test in a fixed local zone and puts the process's zone back afterwards.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The value is copied before Set runs, because a later setenv may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv("TZ")) previous = old;
        Set(zone);
    }
    ~ZoneScope() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            // A variable that was unset is removed again, not set to empty: an empty TZ selects
            // UTC instead of the system's own zone.
            unsetenv("TZ");
        }
        tzset();
    }
    void Set(const char* zone) {
        setenv("TZ", zone, 1);
        // The C library keeps the zone it has parsed; tzset makes it read the new TZ.
        tzset();
    }

private:
    // Empty when TZ was not set at all, which differs from TZ being set to an empty string.
    std::optional<std::string> previous;
};

// The tick counts can be checked by hand: 1970-01-01 is day 719,162, times 864,000,000,000 ticks a
// day gives 621355968000000000. Day 60 is 1 March in 1900 (31 + 28 + 1) but 29 February in 2024
// (31 + 29).
TEST(DateTimeTest, TicksAndFieldsOfKnownDates) {
    struct Case {
        int year, month, day, hour, minute, second;
        long long ticks;
        DayOfWeek weekday;
        int dayOfYear;
    } cases[] = {
        {1, 1, 1, 0, 0, 0, 0, DayOfWeek::Monday, 1},
        {1900, 3, 1, 0, 0, 0, 599317056000000000, DayOfWeek::Thursday, 60},  // 1900 is no leap year
        {1970, 1, 1, 0, 0, 0, 621355968000000000, DayOfWeek::Thursday, 1},
        {2000, 1, 1, 0, 0, 0, 630822816000000000, DayOfWeek::Saturday, 1},
        {2024, 2, 29, 0, 0, 0, 638447616000000000, DayOfWeek::Thursday, 60},
        {2026, 12, 23, 6, 5, 7, 639336027070000000, DayOfWeek::Wednesday, 357},
        {9999, 12, 31, 0, 0, 0, 3155378112000000000, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        DateTime t(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // Names the date in the message of any check that fails in this pass.
        SCOPED_TRACE(t.ToString("s"));
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.Kind(), DateTimeKind::Unspecified);
        EXPECT_EQ(t.Year(), c.year);
        EXPECT_EQ(t.Month(), c.month);
        EXPECT_EQ(t.Day(), c.day);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.Minute(), c.minute);
        EXPECT_EQ(t.Second(), c.second);
        EXPECT_EQ(t.DayOfWeek(), c.weekday);
        EXPECT_EQ(t.DayOfYear(), c.dayOfYear);
    }
    DateTime last(9999, 12, 31, 23, 59, 59, 999);
    EXPECT_EQ(last.Millisecond(), 999);
    // A millisecond is 10,000 ticks, so 9,999 more after .999 reach the last tick there is; the
    // constructor itself goes no finer than milliseconds.
    EXPECT_EQ(last.AddTicks(9999).Ticks(), DateTime::MaxTicks);
}

TEST(DateTimeTest, EveryDayOfTheCalendarReadsBack) {
    // Counts all 3,652,059 days with a calendar kept independently of the class, and reads back
    // every day of the first two 400-year cycles and the first and last day of every month.
    long long day = 0;
    for (int year = 1; year <= 9999; ++year) {
        bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1; month <= 12; ++month) {
            for (int d = 1; d <= lengths[month - 1]; ++d, ++day) {
                // Skipping the body still runs ++d and ++day, so the day count stays right for
                // days that are not read back.
                if (year > 800 && d != 1 && d != lengths[month - 1]) continue;
                // Day 0 is a Monday and Sunday counts as 0, so the weekday is (day + 1) % 7: day 0
                // gives 1, day 6 gives 0.
                DateTime t(day * TicksPerDay);
                if (t.Year() != year || t.Month() != month || t.Day() != d ||
                    static_cast<int>(t.DayOfWeek()) != (day + 1) % 7) {
                    // FAIL leaves the test at once, so a wrong calendar gives one message and not
                    // millions.
                    FAIL() << "day " << day << " reads " << t.ToString("d") << ", expected " << month << "/" << d << "/"
                           << year;
                }
            }
            // The inner loop has already moved day to the first of the next month, hence day - 1.
            // After January of year 1 day is 31, and 31 January is day 30.
            if (DateTime(year, month, lengths[month - 1]).Ticks() != (day - 1) * TicksPerDay)
                FAIL() << "last day of " << month << "/" << year;
        }
    }
    // 9999 years of 365 days are 3,649,635, plus 2,424 leap days (2499 - 99 + 24).
    EXPECT_EQ(day, 3652059);
}

TEST(DateTimeTest, DatesThatDoNotExistThrow) {
    EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
    // A century year is a leap year only when 400 divides it, so 1900 has no 29 February and 2000,
    // below, has one.
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 4, 31), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(10000, 1, 1), std::out_of_range);
    // Hours run from 0 to 23; 24:00 is not taken as midnight of the next day.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 60, 0), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 0, 0, 0, 1000), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // Both ends of the tick range are checked, one tick below 0 and one above the maximum.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, StandardPatternsOfTheInvariantCulture) {
    DateTime t(2026, 12, 23, 6, 5, 7, DateTimeKind::Utc);
    // Adds 0.1234567 s, a fraction that uses all seven digits. Only the "o" pattern shows it; the
    // others drop it.
    t = t.AddTicks(1234567);
    EXPECT_EQ(t.ToString("g"), "12/23/2026 06:05");
    EXPECT_EQ(t.ToString("G"), "12/23/2026 06:05:07");
    EXPECT_EQ(t.ToString(), "12/23/2026 06:05:07");
    EXPECT_EQ(t.ToString("d"), "12/23/2026");
    EXPECT_EQ(t.ToString("t"), "06:05");
    EXPECT_EQ(t.ToString("T"), "06:05:07");
    EXPECT_EQ(t.ToString("s"), "2026-12-23T06:05:07");
    EXPECT_EQ(t.ToString("o"), "2026-12-23T06:05:07.1234567Z");
    // The suffix of "o" depends on the kind: Z for UTC, nothing for unspecified, and the zone's
    // offset for local time, as the last check shows.
    EXPECT_EQ(DateTime::SpecifyKind(t, DateTimeKind::Unspecified).ToString("o"), "2026-12-23T06:05:07.1234567");
    EXPECT_EQ(DateTime(1, 1, 1).ToString("g"), "01/01/0001 00:00");
    EXPECT_EQ(DateTime(2026, 7, 4, 23, 59, 0).ToString("g"), "07/04/2026 23:59");
    // Custom patterns are not supported and are refused instead of being printed as something
    // else.
    EXPECT_THROW(t.ToString("yyyy"), std::invalid_argument);
    ZoneScope zone("America/New_York");
    EXPECT_EQ(t.ToLocalTime().ToString("o"), "2026-12-23T01:05:07.1234567-05:00");
}

// The amount is rounded to the nearest millisecond before it is added, so 0.0004 s (0.4 ms) adds
// nothing. Code that adds small steps each frame therefore gathers a rounding error: 16.6 ms
// counts as 17 ms.
TEST(DateTimeTest, AddingRoundsToWholeMilliseconds) {
    DateTime start(2026, 12, 23, 23, 59, 59);
    struct Case {
        double seconds;
        long long addedTicks;
    } cases[] = {
        {0.0166, 17 * 10'000},  // one frame's step: 16.6 ms becomes 17 ms
        {0.0005, 10'000},       // halves away from zero
        {-0.0005, -10'000},    {0.0004, 0}, {1.0, TimeSpan::TicksPerSecond}, {-86400.0, -TicksPerDay},
    };
    for (const Case& c : cases)
        EXPECT_EQ((start.AddSeconds(c.seconds) - start).Ticks(), c.addedTicks) << "seconds " << c.seconds;
    EXPECT_EQ(start.AddMilliseconds(0.5) - start, TimeSpan::FromMilliseconds(1));
    EXPECT_EQ(start.AddMinutes(1.5) - start, TimeSpan(0, 1, 30));
    EXPECT_EQ(start.AddHours(-1).Hour(), 22);
    // 36 hours after 23:59:59 on the 23rd is 11:59:59 on the 25th.
    EXPECT_EQ(start.AddDays(1.5).ToString("G"), "12/25/2026 11:59:59");
    EXPECT_EQ(start.AddSeconds(1).ToString("G"), "12/24/2026 00:00:00");
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 59).AddSeconds(1).Year(), 2027);
    EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1).Day(), 29);

    DateTime local(DateTime(2026, 1, 1).Ticks(), DateTimeKind::Local);
    // Adding keeps the kind; a lost kind would change how the result converts later.
    EXPECT_EQ(local.AddHours(5).Kind(), DateTimeKind::Local);

    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    // NaN and huge amounts have to be refused before they become an integer, since C++ leaves such
    // a conversion undefined.
    EXPECT_THROW(start.AddSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW(start.AddDays(1e300), std::out_of_range);
}

TEST(DateTimeTest, DifferencesAndComparisons) {
    DateTime a(2026, 12, 23, 6, 0, 0);
    DateTime b(2026, 12, 24, 7, 30, 15);
    TimeSpan span = b - a;
    // Days, Hours, Minutes and Seconds are the parts of the span, 1 day 1:30:15, while the Total
    // functions give the whole span in one unit: 86400 + 3600 + 1800 + 15 = 91815 seconds.
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 1);
    EXPECT_EQ(span.Minutes(), 30);
    EXPECT_EQ(span.Seconds(), 15);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 91815.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 1530.25);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 25.50416666666667);
    EXPECT_DOUBLE_EQ((a - b).TotalDays(), -91815.0 / 86400);
    TimeSpan back = TimeSpan::FromMinutes(-90);
    // In a negative span each part carries the sign: -90 minutes is -1 hour and -30 minutes, not
    // -2 hours and +30.
    EXPECT_EQ(back.Hours(), -1);
    EXPECT_EQ(back.Minutes(), -30);
    EXPECT_EQ(back.Duration(), TimeSpan::FromMinutes(90));
    EXPECT_EQ(a + span, b);
    EXPECT_EQ(b - span, a);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    // The kind takes no part in a comparison.
    EXPECT_EQ(DateTime(a.Ticks(), DateTimeKind::Utc), DateTime(a.Ticks(), DateTimeKind::Local));
    EXPECT_EQ(b.Date(), DateTime(2026, 12, 24));
    EXPECT_EQ(b.TimeOfDay(), TimeSpan(7, 30, 15));
}

// An unspecified time has no kind bit, so its code equals its ticks; UTC adds bit 62.
TEST(DateTimeTest, BinaryCodeOfUtcAndUnspecifiedIsTheTicksWithTheKindBits) {
    DateTime unspecified(2026, 12, 23, 6, 5, 7);
    DateTime utc = DateTime::SpecifyKind(unspecified, DateTimeKind::Utc);
    EXPECT_EQ(unspecified.ToBinary(), 639336027070000000);
    EXPECT_EQ(static_cast<unsigned long long>(utc.ToBinary()), 639336027070000000ULL | UtcBit);
    for (DateTime t : {unspecified, utc, DateTime::MinValue(), DateTime::MaxValue()}) {
        DateTime back = DateTime::FromBinary(t.ToBinary());
        EXPECT_EQ(back.Ticks(), t.Ticks());
        EXPECT_EQ(back.Kind(), t.Kind());
    }
    DateTime out;
    // The kind bits are clear here, but the tick field is one past the maximum, so the code is
    // refused.
    EXPECT_FALSE(DateTime::TryFromBinary(DateTime::MaxTicks + 1, out));
    // All 62 tick bits are set, about 4.61e18, which is beyond the largest tick count.
    EXPECT_FALSE(DateTime::TryFromBinary(static_cast<long long>(UtcBit | 0x3FFFFFFFFFFFFFFFULL), out));
    // The same code that makes TryFromBinary return false makes FromBinary throw.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
}

// A local time is stored as its UTC instant, so the same code read in another zone gives that
// zone's clock time.
TEST(DateTimeTest, BinaryCodeOfLocalTimeStoresTheUtcInstant) {
    ZoneScope zone("America/New_York");
    DateTime local(2026, 1, 15, 12, 0, 0, DateTimeKind::Local);  // EST, UTC-5
    long long code = local.ToBinary();
    // The saved decimal text: UTC 17:00 with the top bit set, so negative.
    EXPECT_EQ(code, -8584331104854775808LL);
    // 12:00 at UTC-5 is 17:00 UTC; those ticks with bit 63 set, read as signed, are
    // 639040932000000000 - 2^63, the negative number above.
    EXPECT_EQ(static_cast<unsigned long long>(code), 639040932000000000ULL | LocalBit);

    DateTime sameZone = DateTime::FromBinary(code);
    EXPECT_EQ(sameZone.Kind(), DateTimeKind::Local);
    EXPECT_EQ(sameZone.Ticks(), local.Ticks());

    zone.Set("Europe/London");
    EXPECT_EQ(DateTime::FromBinary(code).ToString("g"), "01/15/2026 17:00");
    // Tokyo is nine hours ahead of UTC, so 17:00 becomes 02:00 on the next day and the weekday
    // moves on to Friday.
    zone.Set("Asia/Tokyo");
    EXPECT_EQ(DateTime::FromBinary(code).ToString("g"), "01/16/2026 02:00");
    EXPECT_EQ(DateTime::FromBinary(code).DayOfWeek(), DayOfWeek::Friday);
}

TEST(DateTimeTest, BinaryCodeOfLocalTimeOnDayOneWrapsNegativeUtcTicks) {
    ZoneScope zone("JST-9");  // a fixed UTC+9 with no history
    DateTime early(1, 1, 1, 1, 0, 0, DateTimeKind::Local);
    long long code = early.ToBinary();
    // 01:00 on day one at UTC+9 is eight hours before tick 0. The negative count is stored as 2^62
    // minus those eight hours, which keeps it inside the 62-bit field; the reader has to undo the
    // wrap.
    EXPECT_EQ(static_cast<unsigned long long>(code), ((1ULL << 62) - 8 * TicksPerHour) | LocalBit);
    EXPECT_EQ(DateTime::FromBinary(code).Ticks(), early.Ticks());
    // Read where the instant falls before year 1: the time of day is kept on day one.
    zone.Set("UTC0");
    // Eight hours before day one is 16:00 on the day before, so the result is 16:00 on day one.
    EXPECT_EQ(DateTime::FromBinary(code).Ticks(), 16 * TicksPerHour);
    // A local code whose instant lies past the year 9999 in this zone cannot be read.
    zone.Set("JST-9");
    DateTime out;
    EXPECT_FALSE(DateTime::TryFromBinary(
        static_cast<long long>(static_cast<unsigned long long>(DateTime::MaxTicks) | LocalBit), out));
}

// The offset comes from the date being converted, not from today: New York is at -5 in January and
// -4 in July.
TEST(DateTimeTest, LocalConversionFollowsTheZoneOffsetOfTheMoment) {
    ZoneScope zone("America/New_York");
    struct Case {
        DateTime utc;
        const char* local;
        int offsetHours;
    } cases[] = {
        {DateTime(2026, 1, 15, 17, 0, 0, DateTimeKind::Utc), "01/15/2026 12:00", -5},
        {DateTime(2026, 7, 4, 16, 0, 0, DateTimeKind::Utc), "07/04/2026 12:00", -4},
        {DateTime(2026, 12, 23, 3, 30, 0, DateTimeKind::Utc), "12/22/2026 22:30", -5},
    };
    for (const Case& c : cases) {
        DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.ToString("g"), c.local);
        EXPECT_EQ(local.LocalUtcOffset(), TimeSpan(c.offsetHours, 0, 0));
        // Going back to UTC restores the exact ticks, and a time that is already local is left as
        // it is by ToLocalTime.
        EXPECT_EQ(local.ToUniversalTime().Ticks(), c.utc.Ticks());
        EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(local.ToLocalTime().Ticks(), local.Ticks());
    }
    // Unspecified reads as UTC when going local and as local when going to UTC.
    DateTime plain(2026, 1, 15, 12, 0, 0);
    EXPECT_EQ(plain.ToLocalTime().ToString("g"), "01/15/2026 07:00");
    EXPECT_EQ(plain.ToUniversalTime().ToString("g"), "01/15/2026 17:00");

    zone.Set("XYZ-3");  // POSIX sign: three hours east of UTC
    EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0, DateTimeKind::Utc).ToLocalTime().ToString("g"), "01/15/2026 15:00");
    // Conversion saturates at the ends of the range instead of failing.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Utc).ToLocalTime().Ticks(), DateTime::MaxTicks);
    // At UTC+3 local midnight of day one lies three hours before tick 0, so the result is held at
    // 0.
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MinValue(), DateTimeKind::Local).ToUniversalTime().Ticks(), 0);
}

TEST(DateTimeTest, ClockChangesConvertLikeTheStandardOffsetAndRoundTrip) {
    ZoneScope zone("America/New_York");
    // 2026-03-08: 02:00 EST jumps to 03:00 EDT; a wall-clock 02:30 never happens and reads as EST.
    EXPECT_EQ(DateTime(2026, 3, 8, 2, 30, 0, DateTimeKind::Local).ToUniversalTime().ToString("g"), "03/08/2026 07:30");
    // 2026-11-01: 02:00 EDT falls back to 01:00 EST; a wall-clock 01:30 happens twice and reads as EST.
    DateTime repeated(2026, 11, 1, 1, 30, 0, DateTimeKind::Local);
    // 01:30 at the standard offset of -5 is 06:30 UTC; the daylight reading would be 05:30.
    EXPECT_EQ(repeated.ToUniversalTime().ToString("g"), "11/01/2026 06:30");
    // Every instant of both nights survives UTC → local → UTC and the binary code, including the
    // first (daylight) pass through 01:30.
    for (DateTime night :
         {DateTime(2026, 3, 8, 4, 0, 0, DateTimeKind::Utc), DateTime(2026, 11, 1, 3, 0, 0, DateTimeKind::Utc)}) {
        // 24 quarter hours cover six hours from 23:00 local time on each night, so the clock
        // change (07:00 UTC in March, 06:00 UTC in November) falls inside.
        for (int quarter = 0; quarter < 24; ++quarter) {
            DateTime utc = night.AddMinutes(15 * quarter);
            DateTime local = utc.ToLocalTime();
            SCOPED_TRACE(utc.ToString("o") + " local " + local.ToString("o"));
            // 05:30 and 06:30 UTC in November both show 01:30, so a local time made by ToLocalTime
            // must remember which pass it came from; the clock reading alone could not lead back
            // to the right instant.
            EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks());
            DateTime decoded = DateTime::FromBinary(local.ToBinary());
            EXPECT_EQ(decoded.Ticks(), local.Ticks());
            // The binary code holds the UTC instant, so the decoded time must know its pass as
            // well.
            EXPECT_EQ(decoded.ToUniversalTime().Ticks(), utc.Ticks());
        }
    }
    DateTime firstPass = DateTime(2026, 11, 1, 5, 30, 0, DateTimeKind::Utc).ToLocalTime();
    EXPECT_EQ(firstPass.ToString("o"), "2026-11-01T01:30:00.0000000-04:00");
    // Comparison looks at the clock reading only, so these are equal although the first is at
    // -04:00 and the other, built from fields, counts as -05:00.
    EXPECT_EQ(firstPass, repeated);  // same wall clock, different instants
}

TEST(DateTimeTest, UnixSeconds) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixSeconds(1798005900), DateTime(2026, 12, 23, 6, 5, 0));
    EXPECT_EQ(DateTime(2026, 12, 23, 6, 5, 0, DateTimeKind::Utc).ToUnixSeconds(), 1798005900);
    // Half a second before the epoch is -0.5, and rounding down gives -1; cutting off the fraction
    // would give 0.
    EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc).ToUnixSeconds(), -1);  // rounds down
    EXPECT_EQ(DateTime::FromUnixSeconds(-62135596800), DateTime::MinValue());
    // The last whole second plus 9,999,999 ticks, one short of a further second, is the largest
    // value. The two throws below lie one second outside either end.
    EXPECT_EQ(DateTime::FromUnixSeconds(253402300799).AddTicks(9'999'999), DateTime::MaxValue());
    EXPECT_THROW(DateTime::FromUnixSeconds(-62135596801), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(253402300800), std::out_of_range);

    ZoneScope zone("America/New_York");
    DateTime local(2026, 12, 23, 1, 5, 0, DateTimeKind::Local);
    // 01:05 in New York in December is 06:05 UTC, so the count matches the UTC case above.
    EXPECT_EQ(local.ToUnixSeconds(), 1798005900);
    EXPECT_EQ(DateTime(2026, 12, 23, 1, 5, 0).ToUnixSeconds(), 1798005900);  // unspecified reads as local
    // The daily reward's conversion: epoch plus seconds, then local.
    EXPECT_EQ(DateTime::FromUnixSeconds(0).AddSeconds(1798005900.0).ToLocalTime().ToString("g"), "12/23/2026 01:05");
}

TEST(DateTimeTest, NowIsTheLocalViewOfUtcNow) {
    ZoneScope zone("Asia/Tokyo");
    // UTC is read before Now, so the gap between the readings is not negative unless the clock is
    // set back meanwhile.
    DateTime utc = DateTime::UtcNow();
    DateTime now = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_GT(utc.Year(), 2020);
    TimeSpan apart = now.ToUniversalTime() - utc;
    EXPECT_GE(apart.Ticks(), 0);
    EXPECT_LT(apart.TotalSeconds(), 60.0);  // the same clock read twice, not a timing check
    // Subtraction ignores the kind, so now - utc is the zone offset plus the time between the
    // readings. Taking that time off leaves exactly nine hours, in any season, as Tokyo has no
    // daylight time.
    EXPECT_EQ((now - utc) - apart, TimeSpan(9, 0, 0));
    // Today is midnight by the local clock, so its time of day is zero.
    EXPECT_EQ(DateTime::Today().TimeOfDay(), TimeSpan());
    EXPECT_EQ(DateTime::Today().Kind(), DateTimeKind::Local);
}

}  // namespace
