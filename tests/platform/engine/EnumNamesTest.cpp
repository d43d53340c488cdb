/*
 * Checks the conversion between enum values and text that is driven by an EnumTable specialization
 * for each enum. Two small enums get tables, and static_asserts, then run-time tests, ask for
 * names, display names, indexes and parsed values from them. The rows are the single source: their
 * order decides the indexes and the order of EnumValues and EnumNames. A value without a row is
 * still legal and is written as its number.
 */
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/engine/EnumNames.h"
#include "platform/engine/Format.h"

namespace {

// Non-contiguous, negative and out-of-order values, the way the game's enums are numbered.
enum class Cargo { Dry_Van = 0, Flat_Bed = 1, Tanker = 5, Car_Carrier = -2 };
// The narrow underlying type gives the parser a range to respect: 250 and 255 fit without being in
// the table, while 256 and -1 do not fit at all.
enum class Grade : std::uint8_t { Low = 1, High = 200 };

}  // namespace

// A specialization has to be declared in a namespace that encloses engine, so the unnamed
// namespace is closed around it. It must also come before the first use of the table, which is in
// the static_asserts below.
template <>
struct engine::EnumTable<Cargo> {
    // Row order matters, not numeric order: Tanker has value 5 but index 2, and Car_Carrier has
    // value -2 but index 3.
    static constexpr std::pair<Cargo, std::string_view> entries[] = {{Cargo::Dry_Van, "Dry_Van"},
                                                                     {Cargo::Flat_Bed, "Flat_Bed"},
                                                                     {Cargo::Tanker, "Tanker"},
                                                                     {Cargo::Car_Carrier, "Car_Carrier"}};
};

template <>
struct engine::EnumTable<Grade> {
    static constexpr std::pair<Grade, std::string_view> entries[] = {{Grade::Low, "Low"}, {Grade::High, "High"}};
};

namespace {

using engine::EnumDisplayName;
using engine::EnumName;

// Everything but the throwing parse works at compile time.
static_assert(engine::EnumCount<Cargo>() == 4);
static_assert(engine::EnumIndex(Cargo::Tanker) == 2);
// 7 has no row, and -1 is the answer for that, so a caller must check the index before using it as
// a subscript.
static_assert(engine::EnumIndex(static_cast<Cargo>(7)) == -1);
static_assert(engine::EnumValues<Cargo>()[3] == Cargo::Car_Carrier);
static_assert(EnumName(Cargo::Tanker) == "Tanker");
static_assert(EnumDisplayName(Cargo::Car_Carrier) == "Car Carrier");
// TryParseEnum writes through its last argument, so a constant expression needs a local variable
// to receive the result; the immediately called lambda provides it.
static_assert([] {
    Cargo c{};
    return engine::TryParseEnum("tanker", true, c) && c == Cargo::Tanker;
}());
// This enum has no EnumTable specialization, which is what NamedEnum has to detect.
enum class Untabled { A };
static_assert(!engine::NamedEnum<Untabled>);

TEST(EnumNamesTest, NamesAndDisplayNames) {
    struct Case {
        Cargo value;
        const char* name;
        const char* display;
    } cases[] = {
        {Cargo::Dry_Van, "Dry_Van", "Dry Van"}, {Cargo::Flat_Bed, "Flat_Bed", "Flat Bed"},
        {Cargo::Tanker, "Tanker", "Tanker"},    {Cargo::Car_Carrier, "Car_Carrier", "Car Carrier"},
        {static_cast<Cargo>(7), "7", "7"},  // outside the table: the number
        {static_cast<Cargo>(-3), "-3", "-3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EnumName(c.value), c.name);
        EXPECT_EQ(EnumDisplayName(c.value), c.display);
    }
    // The number is written as digits although the underlying type is a character type, which a
    // stream would print as a character.
    EXPECT_EQ(EnumName(static_cast<Grade>(250)), "250");
    EXPECT_EQ(EnumName(Grade::High), "High");
    // FindEnumName gives empty text for a value without a row, where EnumName falls back to the
    // number.
    EXPECT_EQ(engine::FindEnumName(static_cast<Cargo>(7)), "");
    EXPECT_EQ(engine::Format("{0} Reached to Max Level!", Cargo::Tanker), "Tanker Reached to Max Level!");
    EXPECT_EQ(engine::Format("{0}/{1}", static_cast<Cargo>(7), static_cast<Grade>(250)), "7/250");
}

TEST(EnumNamesTest, ParseAcceptsNamesAndNumbers) {
    struct Case {
        const char* text;
        bool ignoreCase;
        bool parses;
        Cargo value;
    } cases[] = {
        {"Tanker", false, true, Cargo::Tanker},
        {"tanker", false, false, {}},
        {"tanker", true, true, Cargo::Tanker},
        {"CAR_CARRIER", true, true, Cargo::Car_Carrier},
        {"  Flat_Bed\t", false, true, Cargo::Flat_Bed},
        {"5", false, true, Cargo::Tanker},
        {"+1", false, true, Cargo::Flat_Bed},
        {"-2", false, true, Cargo::Car_Carrier},
        {"7", false, true, static_cast<Cargo>(7)},  // a number need not be in the table
        {"2147483648", false, false, {}},           // beyond int
        {"-2147483648", false, true, static_cast<Cargo>(-2147483647 - 1)},
        {"Dry Van", true, false, {}},  // a display name is not a name
        {"Tank", true, false, {}},
        {"5x", false, false, {}},
        {"-", false, false, {}},
        {"", true, false, {}},
        {"   ", true, false, {}},
    };
    for (const Case& c : cases) {
        // The start value is one that no successful row expects, so a parse that reports success
        // without writing is caught as well.
        Cargo out = Cargo::Dry_Van;
        EXPECT_EQ(engine::TryParseEnum(c.text, c.ignoreCase, out), c.parses) << '"' << c.text << '"';
        EXPECT_EQ(out, c.parses ? c.value : Cargo::Dry_Van) << '"' << c.text << "\" leaves its target alone on failure";
    }
    // The limits come from the underlying type: 255 is the largest std::uint8_t. Wrapping would
    // turn 256 into 0 and -1 into 255, so both must be refused.
    Grade grade{};
    EXPECT_TRUE(engine::TryParseEnum("255", false, grade));
    EXPECT_FALSE(engine::TryParseEnum("256", false, grade));
    EXPECT_FALSE(engine::TryParseEnum("-1", false, grade));
}

TEST(EnumNamesTest, ParseThrowsWithTheMessageTheGameLogs) {
    EXPECT_EQ(engine::ParseEnum<Cargo>("flat_bed", true), Cargo::Flat_Bed);
    try {
        engine::ParseEnum<Cargo>("Trucks", true);
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Requested value 'Trucks' was not found.");
    }
    try {
        // Blank text has its own message, distinct from the one for an unknown name.
        engine::ParseEnum<Cargo>(" ");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Must specify valid information for parsing in the string.");
    }
}

TEST(EnumNamesTest, ValuesCountAndIndexFollowTheTable) {
    constexpr std::array expected{Cargo::Dry_Van, Cargo::Flat_Bed, Cargo::Tanker, Cargo::Car_Carrier};
    EXPECT_EQ(engine::EnumValues<Cargo>(), expected);
    EXPECT_EQ(engine::EnumNames<Cargo>()[2], "Tanker");
    EXPECT_EQ(engine::EnumCount<Grade>(), 2);
    // EnumIndex must undo EnumValues: the value at position i gives back i.
    for (int i = 0; i < engine::EnumCount<Cargo>(); ++i)
        EXPECT_EQ(engine::EnumIndex(expected[static_cast<std::size_t>(i)]), i);
    // 2 lies between Low (1) and High (200), so a test of the range instead of the rows would
    // wrongly accept it.
    EXPECT_EQ(engine::EnumIndex(static_cast<Grade>(2)), -1);
    EXPECT_TRUE(engine::EnumDefined(Grade::High));
    EXPECT_FALSE(engine::EnumDefined(static_cast<Grade>(2)));
}

}  // namespace
