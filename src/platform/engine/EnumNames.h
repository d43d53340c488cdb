#pragma once
// Names of enum values, the one helper every enum of the game goes through.
//
// The enum's owner specialises EnumTable next to the enum, listing every value in declaration
// order (values may be non-contiguous; the first entry of a duplicated value names it):
//
//     template <> struct engine::EnumTable<AssetsManagers::Assets> {
//         static constexpr std::pair<AssetsManagers::Assets, std::string_view> entries[] = {
//             {AssetsManagers::Assets::Coins, "Coins"}, {AssetsManagers::Assets::Points, "Points"}};
//     };
//
// Lookups are linear scans of that table: the game's enums hold a few dozen values at most, and
// scanning a constexpr array needs no start-up work and no allocation.
#include <array>
#include <concepts>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T>
struct EnumTable;  // specialised by each enum's owner

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    { std::size(EnumTable<T>::entries) } -> std::convertible_to<std::size_t>;
    { EnumTable<T>::entries[0].first } -> std::convertible_to<T>;
    { EnumTable<T>::entries[0].second } -> std::convertible_to<std::string_view>;
};

namespace enum_detail {

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    return true;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

constexpr std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Decimal text of an integer of any width, without <charconv> so it stays constexpr.
template <typename I>
constexpr std::string DecimalText(I value) {
    using U = std::make_unsigned_t<I>;
    bool negative = value < 0;
    // Negate in unsigned arithmetic so the most negative value does not overflow.
    U magnitude = negative ? static_cast<U>(U(0) - static_cast<U>(value)) : static_cast<U>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) digits.insert(digits.begin(), '-');
    return digits;
}

// Parses optionally signed decimal digits into the enum's underlying type; false on anything
// else or on overflow.
template <typename I>
constexpr bool ParseInteger(std::string_view text, I& out) {
    using U = std::make_unsigned_t<I>;
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    U limit = negative ? static_cast<U>(U(0) - static_cast<U>(std::numeric_limits<I>::min()))
                       : static_cast<U>(std::numeric_limits<I>::max());
    U magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        U digit = static_cast<U>(c - '0');
        if (digit > limit || magnitude > (limit - digit) / 10) return false;
        magnitude = static_cast<U>(magnitude * 10 + digit);
    }
    out = negative ? static_cast<I>(U(0) - magnitude) : static_cast<I>(magnitude);
    return true;
}

}  // namespace enum_detail

/// Number of entries in T's table (the value count of the enum).
template <NamedEnum T>
constexpr int EnumCount() {
    return static_cast<int>(std::size(EnumTable<T>::entries));
}

/// Every value in table (declaration) order.
template <NamedEnum T>
constexpr std::array<T, std::size(EnumTable<T>::entries)> EnumValues() {
    std::array<T, std::size(EnumTable<T>::entries)> values{};
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = EnumTable<T>::entries[i].first;
    return values;
}

/// Every name in table order, for dropdowns and lists.
template <NamedEnum T>
constexpr std::array<std::string_view, std::size(EnumTable<T>::entries)> EnumNames() {
    std::array<std::string_view, std::size(EnumTable<T>::entries)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = EnumTable<T>::entries[i].second;
    return names;
}

/// Position of the value in T's table, or -1 for a value the table does not list.
template <NamedEnum T>
constexpr int EnumIndex(T value) {
    for (std::size_t i = 0; i < std::size(EnumTable<T>::entries); ++i)
        if (EnumTable<T>::entries[i].first == value) return static_cast<int>(i);
    return -1;
}

/// True when the table lists the value.
template <NamedEnum T>
constexpr bool EnumDefined(T value) {
    return EnumIndex(value) >= 0;
}

/// The table's name of the value, or the empty text when it has none.
template <NamedEnum T>
constexpr std::string_view FindEnumName(T value) {
    int index = EnumIndex(value);
    return index < 0 ? std::string_view{} : EnumTable<T>::entries[index].second;
}

/// The value's name; a value outside the table reads as its number ("7", "-1").
template <NamedEnum T>
constexpr std::string EnumName(T value) {
    int index = EnumIndex(value);
    if (index >= 0) return std::string(EnumTable<T>::entries[index].second);
    return enum_detail::DecimalText(static_cast<std::underlying_type_t<T>>(value));
}

/// The name shown to the player: every "_" of the name becomes a blank ("Dry_Van" → "Dry Van").
template <NamedEnum T>
constexpr std::string EnumDisplayName(T value) {
    std::string name = EnumName(value);
    for (char& c : name)
        if (c == '_') c = ' ';
    return name;
}

/// Reads a value name (letter case ignored when asked) or a decimal number, surrounding blanks
/// allowed. A number is accepted even when the table does not list it, and a number beyond the
/// underlying type fails. Leaves out untouched on failure.
template <NamedEnum T>
constexpr bool TryParseEnum(std::string_view text, bool ignoreCase, T& out) {
    text = enum_detail::Trim(text);
    if (text.empty()) return false;
    for (const auto& entry : EnumTable<T>::entries) {
        std::string_view name = entry.second;
        if (ignoreCase ? enum_detail::EqualsIgnoreCase(name, text) : name == text) {
            out = entry.first;
            return true;
        }
    }
    char first = text.front();
    if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
        std::underlying_type_t<T> number{};
        if (enum_detail::ParseInteger(text, number)) {
            out = static_cast<T>(number);
            return true;
        }
    }
    return false;
}

/// TryParseEnum that throws std::invalid_argument on failure; the message is the one the game
/// logs ("Requested value 'Trucks' was not found.").
template <NamedEnum T>
T ParseEnum(std::string_view text, bool ignoreCase = false) {
    T value{};
    if (TryParseEnum(text, ignoreCase, value)) return value;
    if (enum_detail::Trim(text).empty())
        throw std::invalid_argument("Must specify valid information for parsing in the string.");
    throw std::invalid_argument("Requested value '" + std::string(text) + "' was not found.");
}

}  // namespace engine
