/*
 * Pins the exact text that the number formatters and the composite Format produce, mostly through
 * tables of value and expected string. The formatters are tested directly first, each with its own
 * rounding rule, and then through Format, which picks one by argument type and by the
 * specification after the colon. The same number can therefore give different text: 2.675 with two
 * decimals is 2.67 when fixed and 2.68 under the hash pattern. Bad patterns and specifications
 * must throw std::invalid_argument.
 */
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/engine/DateTime.h"
#include "platform/engine/Format.h"

namespace {

using engine::Format;

constexpr float Nan = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// The text is the shortest that reads back as the same float, but never longer than seven
// significant digits, so it may not read back exactly. Notation follows the size: 0.0001 and
// 9999999 are written out, 1e-5 and 1e7 are scientific with at least two exponent digits.
TEST(FormatTest, GeneralFloatIsShortestWithinSevenDigits) {
    float points = 456 / 1000.0f * 100;  // the level bar's "{0}/100": not exactly 45.6
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {points, "45.6"},
        {45.6f, "45.6"},
        {-45.6f, "-45.6"},
        {100, "100"},
        {0.1f, "0.1"},
        {0.3f + 0.6f, "0.9"},  // 0.90000004 needs eight digits: rounded to seven
        {1 / 3.0f, "0.3333333"},
        {2 / 3.0f, "0.6666667"},
        {0.99999994f, "0.9999999"},
        {0.0099999998f, "0.01"},  // rounding to seven digits carries into a new digit
        {1234567, "1234567"},
        {9999999, "9999999"},
        {12345678, "1.234568E+07"},  // eight integer digits switch to scientific
        {1e7f, "1E+07"},
        {1e10f, "1E+10"},
        {1.5e10f, "1.5E+10"},
        {0.0001f, "0.0001"},
        {1e-5f, "1E-05"},
        {-1.5e-5f, "-1.5E-05"},
        {std::numeric_limits<float>::max(), "3.402823E+38"},
        {std::numeric_limits<float>::denorm_min(), "1E-45"},  // the shortest text that reads back
        {0.0f, "0"},
        {-0.0f, "-0"},
        {Nan, "NaN"},
        {Inf, "Infinity"},
        {-Inf, "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FormatGeneral(c.value), c.text) << "value " << c.value;
}

// Size alone does not settle the notation here: 1e15 needs one significant digit and becomes
// scientific, while the larger 12345678901234568 is written out because it needs all 17.
TEST(FormatTest, GeneralDoubleIsShortestRoundTrip) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333333333333"},
        {-60, "-60"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {12345678901234568.0, "12345678901234568"},  // 17 digits stay fixed up to 17 integer digits
        {1e-5, "1E-05"},
        {0.0001, "0.0001"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {-0.0, "-0"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::FormatGeneralDouble(c.value), c.text) << "value " << c.value;
}

// Rounding looks at the stored binary value, not at the decimal in the source. Only values that
// binary holds exactly can tie: 0.125 goes down to 0.12 and 0.375 up to 0.38, each time to the
// even last digit.
TEST(FormatTest, FixedRoundsTheExactBinaryValueTiesToEven) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.5, 2, "12.50"},
        {1234.5678, 2, "1234.57"},
        {2.675, 2, "2.67"},    // the double is 2.67499999...
        {-1.005, 2, "-1.00"},  // 1.00499999...
        {0.125, 2, "0.12"},    // exact tie: to even
        {0.375, 2, "0.38"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {7, 0, "7"},
        {-0.001, 2, "-0.00"},  // .NET Core keeps the sign of a negative that rounds to zero
        {1e20, 2, "100000000000000000000.00"},
        {std::nan(""), 2, "NaN"},
        {-INFINITY, 2, "-Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::FormatFixed(c.value, c.decimals), c.text) << "value " << c.value << " F" << c.decimals;
    // A count of decimals outside the accepted range is an error and is not clamped.
    EXPECT_THROW(engine::FormatFixed(1, -1), std::invalid_argument);
    EXPECT_THROW(engine::FormatFixed(1, 100), std::invalid_argument);
}

// The width counts digits and leaves out the sign, so -5 with width 2 takes three characters. It
// is a minimum: 123 is not cut to two digits. The lowest long long is included because its
// magnitude does not fit in the type, so simply negating it would overflow.
TEST(FormatTest, PaddedPutsZerosAfterTheSign) {
    struct Case {
        long long value;
        int digits;
        const char* text;
    } cases[] = {
        {5, 2, "05"},
        {0, 2, "00"},
        {-5, 2, "-05"},
        {123, 2, "123"},
        {7, 0, "7"},
        {42, 5, "00042"},
        {std::numeric_limits<long long>::min(), 2, "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::FormatPadded(c.value, c.digits), c.text) << "value " << c.value << " D" << c.digits;
    EXPECT_THROW(engine::FormatPadded(1, -1), std::invalid_argument);
}

TEST(FormatTest, HashPatternRoundsFifteenDigitsThenHalvesAwayFromZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {12.345, 2, "12.35"},  // the double is below 12.345, its 15-digit form is not
        {2.675, 2, "2.68"},
        {1.005, 2, "1.01"},
        {0.125, 2, ".13"},
        {0, 2, ""},
        {-0.0, 2, ""},
        {0.004, 2, ""},
        {-0.001, 2, ""},  // rounds to zero: neither digits nor sign
        {0.005, 2, ".01"},
        {0.5, 2, ".5"},
        {0.05, 2, ".05"},
        {1, 2, "1"},
        {12.3, 2, "12.3"},
        {-1.5, 2, "-1.5"},
        {9.996, 2, "10"},
        {99.995, 2, "100"},
        {1500, 2, "1500"},
        {123456.789, 2, "123456.79"},
        {1e20, 2, "100000000000000000000"},
        {2.5, 0, "3"},
        {0.4, 0, ""},
        {0.1234, 3, ".123"},
        {std::nan(""), 2, "NaN"},
        {INFINITY, 2, "Infinity"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::FormatHashPattern(c.value, c.decimals), c.text) << "value " << c.value;
    // A float goes through seven digits first: 1.005f is 1.00499999523..., which seven digits make 1.005.
    EXPECT_EQ(engine::FormatHashPattern(1.005f, 2), "1");
    // The third argument sets the digits of the first rounding. With 15 digits the value stays
    // below the half and ends as 1.00, written "1"; with seven it becomes 1.005 and goes up.
    EXPECT_EQ(engine::FormatHashPattern(1.005f, 2, 7), "1.01");
}

// Halves go to the even neighbour, so 62.5 gives 62 and 63.5 gives 64. RoundToInt also has to give
// a defined result where a plain cast would not: values beyond int stop at its limits, and NaN
// gives 0.
TEST(FormatTest, RoundingHalvesGoToEven) {
    struct Case {
        double value;
        int rounded;
    } cases[] = {
        {62.5, 62},
        {63.5, 64},
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {2.5001, 3},
        {-1.6, -2},
        {59.999996185302734, 60},
        {1e10, std::numeric_limits<int>::max()},
        {-1e10, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::RoundToInt(c.value), c.rounded) << "value " << c.value;
        // The float version has no int limits to stop at, so the rows for 1e10, -1e10 and NaN
        // cannot share the expected value and are left out.
        if (std::isfinite(c.value) && std::fabs(c.value) < 1e9) {
            EXPECT_EQ(engine::RoundHalfEven(static_cast<float>(c.value)), static_cast<float>(c.rounded))
                << "value " << c.value;
        }
    }
    // Negative zero compares equal to zero, so the loop above cannot see a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(engine::RoundHalfEven(-0.4f)));
    // At 2 to the power 24 a float has no fraction bits left, so the value must come back
    // unchanged.
    EXPECT_EQ(engine::RoundHalfEven(16777216.0f), 16777216.0f);
}

TEST(FormatTest, CompositePatternsExpandEachKindOfArgument) {
    EXPECT_EQ(Format("job{0}", 3), "job3");
    EXPECT_EQ(Format("{0:D2}:{1:D2} {2}", 7, 5, "PM"), "07:05 PM");
    EXPECT_EQ(Format("Earnings: ${0:F2}", 12.5), "Earnings: $12.50");
    EXPECT_EQ(Format("{0}/100", 456 / 1000.0f * 100), "45.6/100");
    EXPECT_EQ(Format("DISTENCE:{0}KM  -  AMOUNT EARN:{1}", 12.5f, 1500), "DISTENCE:12.5KM  -  AMOUNT EARN:1500");
    EXPECT_EQ(Format("{0}\n{1}\n{2}", 1 / 3.0f, std::string("Rome"), std::string_view("Oslo")),
              "0.3333333\nRome\nOslo");
    EXPECT_EQ(Format("{0}", 1.0 / 3), "0.3333333333333333");  // a double keeps its own precision
    // Zero leaves nothing under this pattern, so just the literal text after the placeholder
    // remains.
    EXPECT_EQ(Format("{0:#.##} KM", 0.0), " KM");
    EXPECT_EQ(Format("{0:#.##}", 1.005f), "1.01");  // a float is cut to seven digits first
    EXPECT_EQ(Format("{0:#.##}", 1.005), "1.01");
    EXPECT_EQ(Format("{0:#}", 12.5), "13");
    // A bool is written as a capitalised word and not as 1 or 0, even though it is an integral
    // type in C++.
    EXPECT_EQ(Format("\nDisable = {0}\nCompleted = {1}", true, false), "\nDisable = True\nCompleted = False");
    // Arguments are chosen by index, so they may be used in another order and more than once.
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // Doubled braces stand for literal ones: the first pattern reads as an opening brace,
    // placeholder 0 and a closing brace.
    EXPECT_EQ(Format("{{{0}}} {{}}", 1), "{1} {}");
    EXPECT_EQ(Format("no placeholders {{here}}"), "no placeholders {here}");
    // The number after the comma is a minimum width: positive aligns right, negative aligns left,
    // and longer text such as "long" in width 2 is kept whole.
    EXPECT_EQ(Format("[{0,4}|{1,-3}|{2, 2}]", 7, "a", "long"), "[   7|a  |long]");
    // The largest unsigned 64-bit value would come out as -1 if it passed through a signed type. A
    // char stays a character, while a short is a number.
    EXPECT_EQ(Format("{0} {1} {2}", 'x', std::uint64_t{18446744073709551615ULL}, static_cast<short>(-3)),
              "x 18446744073709551615 -3");
    // F takes integers too, works in either case and means two decimals when no count is given. It
    // keeps the fixed rules: 2.25 is a tie and goes to 2.2, and -0.4 keeps its sign as -0.
    EXPECT_EQ(Format("{0:F2} {1:f1} {2:F} {3:F0}", 5, 2.25, 1.0f, -0.4), "5.00 2.2 1.00 -0");
    EXPECT_EQ(Format("{0:D3} {1:d} {2:#.##}", -7, 42u, 0), "-007 42 ");
    // Without a specification a DateTime shows seconds; with g it stops at the minutes.
    EXPECT_EQ(Format("{0} {0:g}", engine::DateTime(2026, 12, 23, 6, 5, 7)), "12/23/2026 06:05:07 12/23/2026 06:05");
    // A null C string counts as empty text. The cast gives the argument the type const char*.
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
}

TEST(FormatTest, MalformedPatternsAndSpecsThrow) {
    // An index needs a matching argument: one argument allows index 0 alone, and none allows no
    // placeholder.
    EXPECT_THROW(Format("{1}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0}"), std::invalid_argument);
    EXPECT_THROW(Format("{-1}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{a}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0", 1), std::invalid_argument);
    EXPECT_THROW(Format("a } b", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0,x}", 1), std::invalid_argument);
    // X, N and G with a digit count exist in .NET, but here they are refused rather than ignored,
    // so a pattern cannot silently print something else.
    EXPECT_THROW(Format("{0:X}", 1), std::invalid_argument);
    EXPECT_THROW(Format("{0:N2}", 1.5), std::invalid_argument);
    EXPECT_THROW(Format("{0:G7}", 1.5), std::invalid_argument);
    EXPECT_THROW(Format("{0:D2}", 1.5f), std::invalid_argument);  // D takes integers only
    // Numeric specifications do not apply to text or to bool.
    EXPECT_THROW(Format("{0:F2}", "text"), std::invalid_argument);
    EXPECT_THROW(Format("{0:F2}", true), std::invalid_argument);
    EXPECT_THROW(Format("{0:#.#0}", 1.0), std::invalid_argument);
    EXPECT_THROW(Format("{0:#.}", 1.0), std::invalid_argument);
    EXPECT_THROW(Format("{0:F100}", 1.0), std::invalid_argument);
    EXPECT_THROW(Format("{0:x}", engine::DateTime()), std::invalid_argument);
    // The message has to quote the failing placeholder, so the exception is caught by hand to read
    // it; EXPECT_THROW checks just the type.
    try {
        Format("{2}", 1, 2);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("{2}"), std::string::npos) << e.what();
    }
}

}  // namespace
