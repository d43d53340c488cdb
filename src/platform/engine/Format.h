#pragma once
// The number texts the game shows and stores, and the composite patterns ("job{0}",
// "{0:D2}:{1:D2} {2}") that carry them. Every text of the game that holds a number goes
// through here, so the forms below are the only ones a player ever sees:
//
//   "{0}"     general: shortest text, at most 7 significant digits for a float (15..17 for a
//             double), scientific ("1E-05", "1.5E+10") below 1e-4 or from 1e7 (1e15) up
//   "{0:F2}"  exactly N decimals of the exact binary value, ties to even
//   "{0:D2}"  an integer with at least N digits, zeros in front, the minus sign before them
//   "{0:#.##}" at most N decimals, no trailing zeros, no "0" before the point, zero is ""
//
// Non-finite values read "NaN", "Infinity" and "-Infinity" in every form.
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/engine/EnumNames.h"

namespace engine {

/// A 32-bit float in the general form: 45.6f → "45.6", 100 → "100", 1e-5f → "1E-05",
/// 1e10f → "1E+10", -0.0f → "-0". Values needing more than seven digits are rounded to seven
/// (1/3f → "0.3333333").
std::string FormatGeneral(float v);

/// A double in the general form: the shortest text that reads back as the same double
/// (0.1 → "0.1", 1e15 → "1E+15", 1.0 / 3 → "0.3333333333333333").
std::string FormatGeneralDouble(double v);

/// "F<decimals>": exactly that many decimals (2.675 → "2.67" as the double is just below it,
/// 0.125 → "0.12"). decimals in [0, 99].
std::string FormatFixed(double v, int decimals);

/// "D<digits>": at least that many digits (5 → "05", -5 → "-05", 123 → "123"). digits in [0, 99].
std::string FormatPadded(long long v, int digits);

/// "#.##" with maxDecimals hashes after the point. The value is first rounded to
/// significantDigits significant digits (15 for a double, 7 for a float), then to maxDecimals
/// with halves away from zero: 12.345 → "12.35", 0.5 → ".5", 0 → "", -0.001 → "".
std::string FormatHashPattern(double v, int maxDecimals, int significantDigits = 15);

/// The nearest integer, halves to even (62.5 → 62, 0.5 → 0, 1.5 → 2, -2.5 → -2). Values beyond
/// the int range saturate and NaN gives 0, so a damaged number never becomes undefined behaviour.
int RoundToInt(double v);

/// The nearest whole number as a float, halves to even, sign kept (-0.4f → -0.0f).
float RoundHalfEven(float v);

/// One argument of Format, erased to what the patterns need. Texts and objects are held by
/// reference: a FormatArg lives only for the Format call it was made for.
class FormatArg {
public:
    enum class Type { Signed, Unsigned, Float, Double, Bool, Text, Object };

    FormatArg(bool v) : type(Type::Bool), integer(v ? 1 : 0) {}
    FormatArg(char c) : type(Type::Text), text(&charStorage, 1), charStorage(c) {}
    template <std::signed_integral I>
    FormatArg(I v) : type(Type::Signed), integer(v) {}
    template <std::unsigned_integral U>
    FormatArg(U v) : type(Type::Unsigned), unsignedInteger(v) {}
    FormatArg(float v) : type(Type::Float), single(v) {}
    FormatArg(double v) : type(Type::Double), real(v) {}
    FormatArg(long double v) : type(Type::Double), real(static_cast<double>(v)) {}
    FormatArg(const char* v) : type(Type::Text), text(v ? std::string_view(v) : std::string_view()) {}
    FormatArg(std::string_view v) : type(Type::Text), text(v) {}
    FormatArg(const std::string& v) : type(Type::Text), text(v) {}

    // An enum with a name table prints its name; a value the table lacks prints its number.
    template <typename E>
    requires std::is_enum_v<E> FormatArg(E v) {
        static_assert(NamedEnum<E>, "Format of an enum needs its engine::EnumTable specialisation");
        std::string_view name = FindEnumName(v);
        if (!name.empty()) {
            type = Type::Text;
            text = name;
        } else if constexpr (std::is_signed_v<std::underlying_type_t<E>>) {
            type = Type::Signed;
            integer = static_cast<long long>(v);
        } else {
            type = Type::Unsigned;
            unsignedInteger = static_cast<unsigned long long>(v);
        }
    }

    // Any other type prints through its own ToString(specifier), which receives the specifier (empty for a
    // plain "{0}"), or else through ToString(), which takes no specifier.
    template <typename T>
    requires(!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             (
                 requires(const T& t, std::string_view specifier) {
                     { t.ToString(specifier) } -> std::convertible_to<std::string>;
                 } ||
                 requires(const T& t) {
                     { t.ToString() } -> std::convertible_to<std::string>;
                 })) FormatArg(const T& v)
        : type(Type::Object), object(&v), formatObject(&FormatObject<T>) {}

    FormatArg(const FormatArg&) = delete;  // charStorage is referenced by text
    FormatArg& operator=(const FormatArg&) = delete;

    /// The argument under the specifier of one placeholder (the part after ':', may be empty).
    /// Throws std::invalid_argument for a specifier its type does not take.
    std::string Apply(std::string_view specifier) const;

private:
    template <typename T>
    static std::string FormatObject(const void* object, std::string_view specifier) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (requires { value.ToString(specifier); }) {
            return std::string(value.ToString(specifier));
        } else {
            if (!specifier.empty()) ThrowObjectSpec(specifier);
            return std::string(value.ToString());
        }
    }
    [[noreturn]] static void ThrowObjectSpec(std::string_view specifier);

    Type type = Type::Text;
    union {
        long long integer = 0;
        unsigned long long unsignedInteger;
        float single;
        double real;
    };
    std::string_view text;
    const void* object = nullptr;
    std::string (*formatObject)(const void*, std::string_view) = nullptr;
    char charStorage = 0;
};

/// Expands a .NET-style composite pattern over already erased arguments. Placeholders are
/// "{index[,alignment][:specifier]}"; "{{" and "}}" are literal braces. A bad index, an unclosed or
/// stray brace or an unknown specifier throws std::invalid_argument: patterns are written by us, so
/// any of these is a programming error, never player input.
std::string FormatWith(std::string_view pattern, std::span<const FormatArg* const> args);

/// Format("job{0}", 3) → "job3"; Format("{0:D2}:{1:D2} {2}", 7, 5, "PM") → "07:05 PM";
/// Format("Earnings: ${0:F2}", 12.5) → "Earnings: $12.50". Floats print through FormatGeneral,
/// doubles through FormatGeneralDouble, bools as "True"/"False", enums by name.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatWith(pattern, {});
    } else {
        // The temporaries live until the end of the full expression, i.e. through FormatWith.
        auto expand = [&](const auto&... erased) {
            const std::array<const FormatArg*, sizeof...(Args)> pointers{&erased...};
            return FormatWith(pattern, pointers);
        };
        return expand(FormatArg(args)...);
    }
}

}  // namespace engine
