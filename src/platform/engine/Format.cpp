/*
 * Turns numbers into text and expands the composite patterns that carry them. FormatWith cuts each
 * placeholder into index, alignment and specifier, then FormatArg::Apply parses the specifier and
 * picks a formatter by the argument's type. Outside the fixed form, a finite non-zero float or
 * double is first split by std::to_chars into a Decimal, and all later layout works on its digit
 * string, so no further binary rounding creeps in. The functions share no state between calls, and
 * a bad pattern, specifier or digit count surfaces as std::invalid_argument.
 */
#include "platform/engine/Format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr int MaxPrecision = 99;  // "F"/"D" digit counts beyond this are a typo, not a wish

// A finite non-zero magnitude split into its significant digits d1 d2 ... dn and the decimal
// exponent of d1: value = d1.d2...dn × 10^exponent. digits never ends in '0' (except "0").
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Reads the output of std::to_chars(..., chars_format::scientific): "4.56e+01".
Decimal FromScientific(const char* first, const char* last) {
    // "4.56e+01" gives digits "456" and exponent 1. The input must come from a finite,
    // non-negative number, because everything before the 'e' except the point is stored as a
    // digit, a minus sign included.
    Decimal d;
    const char* p = first;
    for (; p != last && *p != 'e'; ++p)
        if (*p != '.') d.digits.push_back(*p);
    if (p != last) {
        ++p;  // 'e'
        // The sign is taken by hand because std::from_chars does not accept a leading '+', which
        // the scientific form writes for exponents from zero up.
        bool negative = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        int e = 0;
        std::from_chars(p, last, e);
        d.exponent = negative ? -e : e;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The type of F matters: the shortest text is the one that reads back as the same F. 45.6f gives
// "456" as a float, but widened to double it would need many more digits to be told from its
// neighbours.
template <typename F>
Decimal Shortest(F magnitude) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    return FromScientific(buffer, result.ptr);
}

// Correctly rounded from the exact binary value (ties to even, which only exact ties reach).
template <typename F>
Decimal Rounded(F magnitude, int significantDigits) {
    // The callers ask for 17 significant digits at most, which with point, 'e', sign and three
    // exponent digits makes 23 characters, so the result's error code is not looked at. Raising
    // that limit means checking this size as well.
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, significantDigits - 1);
    return FromScientific(buffer, result.ptr);
}

// Must run before a value is split into digits: std::to_chars writes "inf" or "nan" for such
// values, and FromScientific would store those letters as digits.
template <typename F>
bool NonFinite(F v, std::string& out) {
    if (std::isnan(v)) {
        out = "NaN";
        return true;
    }
    if (std::isinf(v)) {
        out = v > 0 ? "Infinity" : "-Infinity";
        return true;
    }
    return false;
}

// The layout of .NET's "G": fixed notation while the exponent lies in [-5, maxDigits), else
// d.dddE+XX with at least two exponent digits.
std::string LayOutGeneral(bool negative, const Decimal& d, int maxDigits) {
    std::string out;
    if (negative) out.push_back('-');
    int n = static_cast<int>(d.digits.size());
    int scale = d.exponent + 1;  // digits before the decimal point
    // For maxDigits 7, 9999999 has scale 7 and stays fixed while 1e7 has scale 8 and turns
    // scientific. At the small end 0.0001 has scale -3 and stays fixed, and 0.00001 with scale -4
    // becomes "1E-05".
    if (scale > maxDigits || scale < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out.push_back(d.exponent < 0 ? '-' : '+');
        int e = std::abs(d.exponent);
        if (e < 10) out.push_back('0');
        out.append(std::to_string(e));
    } else if (scale <= 0) {
        // 0.05 has digits "5" and scale -1, so one zero goes between "0." and the digits.
        out.append("0.");
        out.append(static_cast<std::size_t>(-scale), '0');
        out.append(d.digits);
    } else if (scale >= n) {
        // A whole number whose trailing zeros were stripped gets them back: 60 is digits "6" with
        // scale 2, so one zero is added.
        out.append(d.digits);
        out.append(static_cast<std::size_t>(scale - n), '0');
    } else {
        // The point falls inside the digits: "456" with scale 2 becomes "45.6".
        out.append(d.digits, 0, static_cast<std::size_t>(scale));
        out.push_back('.');
        out.append(d.digits, static_cast<std::size_t>(scale));
    }
    return out;
}

// Rounds down first, then steps up when the rest is above a half, or is exactly a half and the
// lower neighbour is odd. 2.5 has floor 2, which is even, and stays 2; -2.5 has floor -3, which is
// odd, and goes up to -2.
template <typename F>
F RoundHalfEvenImpl(F v) {
    if (!std::isfinite(v)) return v;
    F whole = std::floor(v);
    F fraction = v - whole;  // exact: the fraction of a binary float is representable
    if (fraction > F(0.5) || (fraction == F(0.5) && std::fmod(whole, F(2)) != 0)) whole += 1;
    // Stepping up from -1 gives a positive zero, so the sign of the input is put back: -0.4 gives
    // -0.0.
    return whole == 0 ? std::copysign(F(0), v) : whole;
}

// Guards the public functions, which can be called directly with any count; what names the form in
// the message.
void CheckPrecision(int precision, const char* what) {
    if (precision < 0 || precision > MaxPrecision)
        throw std::invalid_argument(std::string(what) + " digit count out of range: " + std::to_string(precision));
}

std::string DecimalOf(unsigned long long magnitude, bool negative) {
    std::string out = negative ? "-" : "";
    out.append(std::to_string(magnitude));
    return out;
}

// Negating in unsigned arithmetic keeps the lowest long long valid, whose magnitude of 2^63 does
// not fit the signed type.
unsigned long long Magnitude(long long v) {
    return v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
}

// digits counts digits only, so the sign comes on top of it: -5 with 2 digits is "-05". A longer
// number is never cut.
std::string PadDigits(unsigned long long magnitude, bool negative, int digits) {
    std::string number = std::to_string(magnitude);
    std::string out = negative ? "-" : "";
    if (static_cast<int>(number.size()) < digits) out.append(static_cast<std::size_t>(digits) - number.size(), '0');
    out.append(number);
    return out;
}

// ---- placeholder specs ----

[[noreturn]] void BadSpec(std::string_view specifier, std::string_view type) {
    throw std::invalid_argument("format specifier '" + std::string(specifier) + "' does not apply to " +
                                std::string(type));
}

// None is kept apart from General because bools and texts take only an empty specifier: "{0:G}" on
// a bool throws although it equals "{0}" on a number.
enum class SpecKind { None, General, Fixed, Decimal, Hash };

// For Hash, precision holds the number of hashes after the point, so "#.##" gives 2 and "#" gives
// 0.
struct FormatSpec {
    SpecKind kind = SpecKind::None;
    int precision = -1;  // digits after the letter, -1 when absent
};

// "", "G", "F2", "D2", "#", "#.##"; letters in either case as .NET takes them.
bool ParseSpec(std::string_view text, FormatSpec& specifier) {
    if (text.empty()) return true;
    if (text.front() == '#') {
        // The number of hashes before the point has no effect, so "###" reads the same as "#". A
        // point must be followed by at least one hash.
        std::size_t i = 0;
        while (i < text.size() && text[i] == '#') ++i;
        int decimals = 0;
        if (i < text.size()) {
            if (text[i] != '.' || i + 1 == text.size()) return false;
            for (++i; i < text.size(); ++i, ++decimals)
                if (text[i] != '#') return false;
        }
        specifier = {SpecKind::Hash, decimals};
        return true;
    }
    switch (text.front()) {
        case 'G':
        case 'g':
            specifier.kind = SpecKind::General;
            break;
        case 'F':
        case 'f':
            specifier.kind = SpecKind::Fixed;
            break;
        case 'D':
        case 'd':
            specifier.kind = SpecKind::Decimal;
            break;
        default:
            return false;
    }
    std::string_view digits = text.substr(1);
    if (digits.empty()) return true;
    // Two characters at most keep the count within MaxPrecision.
    if (digits.size() > 2) return false;
    int precision = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), precision);
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    specifier.precision = precision;
    // "G7" would ask for a precision the game never uses; only the bare letter is known.
    return specifier.kind != SpecKind::General;
}

// An integer has no fraction, so Fixed appends only zeros (12 under "F2" is "12.00") and Hash
// ignores its decimals, leaving just the rule that zero prints as empty text.
std::string FormatInteger(unsigned long long magnitude, bool negative, const FormatSpec& specifier) {
    switch (specifier.kind) {
        case SpecKind::None:
        case SpecKind::General:
            return DecimalOf(magnitude, negative);
        case SpecKind::Decimal:
            return PadDigits(magnitude, negative, specifier.precision < 0 ? 0 : specifier.precision);
        case SpecKind::Fixed: {
            std::string out = DecimalOf(magnitude, negative && magnitude != 0);
            int decimals = specifier.precision < 0 ? 2 : specifier.precision;
            if (decimals > 0) {
                out.push_back('.');
                out.append(static_cast<std::size_t>(decimals), '0');
            }
            return out;
        }
        case SpecKind::Hash:
            return magnitude == 0 ? std::string() : DecimalOf(magnitude, negative);
    }
    return {};
}

// v carries a float widened to double, which loses nothing, so the cast back recovers the same
// float. isFloat then selects the float's own shortest text, or 7 significant digits for Hash,
// which hides the extra digits that widening exposes.
std::string FormatReal(double v, bool isFloat, std::string_view specText, const FormatSpec& specifier) {
    switch (specifier.kind) {
        case SpecKind::None:
        case SpecKind::General:
            return isFloat ? FormatGeneral(static_cast<float>(v)) : FormatGeneralDouble(v);
        case SpecKind::Fixed:
            return FormatFixed(v, specifier.precision < 0 ? 2 : specifier.precision);
        case SpecKind::Hash:
            return FormatHashPattern(v, specifier.precision, isFloat ? 7 : 15);
        case SpecKind::Decimal:
            // BadSpec does not return, so nothing falls out of this case.
            BadSpec(specText, isFloat ? "a float" : "a double");
    }
    return {};
}

}  // namespace

std::string FormatGeneral(float v) {
    std::string out;
    if (NonFinite(v, out)) return out;
    // Zero is handled apart because v < 0 is false for -0.0, and the sign would be lost in the
    // layout below.
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    float magnitude = std::fabs(v);
    Decimal d = Shortest(magnitude);
    // The shortest text of a float can need up to nine digits. Rounding starts again from the
    // value itself rather than from that text, which avoids rounding twice.
    if (d.digits.size() > 7) d = Rounded(magnitude, 7);
    return LayOutGeneral(v < 0, d, 7);
}

std::string FormatGeneralDouble(double v) {
    std::string out;
    if (NonFinite(v, out)) return out;
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    Decimal d = Shortest(std::fabs(v));
    // Like .NET, a short number keeps fixed notation up to 15 integer digits ("-60", not "-6E+01").
    return LayOutGeneral(v < 0, d, std::max(static_cast<int>(d.digits.size()), 15));
}

std::string FormatFixed(double v, int decimals) {
    CheckPrecision(decimals, "F");
    std::string out;
    if (NonFinite(v, out)) return out;
    return fmt::format("{:.{}f}", v, decimals);
}

std::string FormatPadded(long long v, int digits) {
    CheckPrecision(digits, "D");
    return PadDigits(Magnitude(v), v < 0, digits);
}

// Rounds twice in decimal: to significantDigits first, then to maxDecimals on the digit string.
// 2.675 is stored just below its decimal value, but 15 digits restore "2675", and cutting to keep
// = 3 rounds up to "2.68", where FormatFixed gives "2.67".
std::string FormatHashPattern(double v, int maxDecimals, int significantDigits) {
    CheckPrecision(maxDecimals, "#.##");
    if (significantDigits < 1 || significantDigits > 17)
        throw std::invalid_argument("significant digit count out of range: " + std::to_string(significantDigits));
    std::string out;
    if (NonFinite(v, out)) return out;
    if (v == 0) return out;

    Decimal d = Rounded(std::fabs(v), significantDigits);
    std::string& digits = d.digits;
    int scale = d.exponent + 1;  // digits before the decimal point
    // Number of leading digits that survive. It can be 0, when only the first dropped digit
    // decides: 0.005 with 2 decimals has scale -2 and keep 0, and its '5' rounds up to ".01".
    int keep = scale + maxDecimals;
    if (keep < 0) return out;  // below half of the last place: rounds to zero
    if (keep < static_cast<int>(digits.size())) {
        bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';  // halves away from zero
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            // Carries through trailing nines: 9.999 with 2 decimals keeps "999", which turns to
            // "000".
            for (; i >= 0 && digits[static_cast<std::size_t>(i)] == '9'; --i) digits[static_cast<std::size_t>(i)] = '0';
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                // The carry ran past the first digit, so the number gains a place and scale must
                // grow with it: "000" becomes "1000" with scale 2, printed as "10".
                digits.insert(digits.begin(), '1');
                ++scale;
            }
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) return out;  // rounded to zero: no digits and no sign

    if (v < 0) out.push_back('-');
    int n = static_cast<int>(digits.size());
    if (scale > 0) {
        // The stripped zeros before the point are restored when scale exceeds the digit count.
        // With scale at 0 or below nothing is written here, which is why 0.5 prints as ".5".
        out.append(digits, 0, static_cast<std::size_t>(std::min(scale, n)));
        if (scale > n) out.append(static_cast<std::size_t>(scale - n), '0');
    }
    if (n > scale) {
        out.push_back('.');
        if (scale < 0) out.append(static_cast<std::size_t>(-scale), '0');
        out.append(digits, static_cast<std::size_t>(std::max(scale, 0)));
    }
    return out;
}

// The limits are tested while the value is still a double, since converting an out-of-range double
// to int is undefined. Infinities pass through the rounding unchanged and saturate here too.
int RoundToInt(double v) {
    if (std::isnan(v)) return 0;
    double r = RoundHalfEvenImpl(v);
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

float RoundHalfEven(float v) { return RoundHalfEvenImpl(v); }

// Called by the FormatObject template in the header, which cannot reach BadSpec because that
// function is local to this source.
void FormatArg::ThrowObjectSpec(std::string_view specifier) { BadSpec(specifier, "a value without formats"); }

std::string FormatArg::Apply(std::string_view specText) const {
    // Objects go first because their ToString may take specifiers of its own, which ParseSpec
    // would reject as unknown.
    if (type == Type::Object) return formatObject(object, specText);
    FormatSpec specifier;
    if (!ParseSpec(specText, specifier))
        throw std::invalid_argument("unknown format specifier '" + std::string(specText) + "'");
    switch (type) {
        case Type::Signed:
            return FormatInteger(Magnitude(integer), integer < 0, specifier);
        case Type::Unsigned:
            return FormatInteger(unsignedInteger, false, specifier);
        case Type::Float:
            return FormatReal(single, true, specText, specifier);
        case Type::Double:
            return FormatReal(real, false, specText, specifier);
        case Type::Bool:
            if (specifier.kind != SpecKind::None) BadSpec(specText, "a bool");
            return integer != 0 ? "True" : "False";
        case Type::Text:
            if (specifier.kind != SpecKind::None) BadSpec(specText, "a text");
            return std::string(text);
        case Type::Object:
            break;
    }
    return {};
}

std::string FormatWith(std::string_view pattern, std::span<const FormatArg* const> args) {
    std::string out;
    // A guess of eight characters per argument to save reallocations; the text may grow beyond it.
    out.reserve(pattern.size() + 8 * args.size());
    std::size_t i = 0;
    // Always throws, so the code after a call can rely on the condition just tested, such as
    // args[index] being in range.
    auto fail = [&](std::string_view why) -> void {
        throw std::invalid_argument(std::string(why) + " in format pattern \"" + std::string(pattern) + "\"");
    };
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out.push_back('}');
                i += 2;
                continue;
            }
            fail("stray '}'");
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // The first '}' ends the placeholder, so a specifier cannot contain one.
        std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) fail("unclosed '{'");
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        i = close + 1;

        std::string_view specifier;
        // The specifier is split off before the comma is looked for, so a comma inside a specifier
        // is not taken as an alignment. "{0,5:F2}" yields specifier "F2", alignment 5 and index 0.
        if (std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            specifier = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (std::size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view width = item.substr(comma + 1);
            while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
            while (!width.empty() && width.back() == ' ') width.remove_suffix(1);
            auto [end, error] = std::from_chars(width.data(), width.data() + width.size(), alignment);
            if (width.empty() || error != std::errc() || end != width.data() + width.size() ||
                std::abs(alignment) > 1000)
                fail("bad alignment");
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // std::from_chars skips no leading blanks and takes no minus sign for an unsigned type, so
        // "{0 }" is accepted while "{ 0}" and "{-1}" fail.
        std::size_t index = 0;
        auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || error != std::errc() || end != item.data() + item.size()) fail("bad placeholder index");
        if (index >= args.size())
            fail("placeholder {" + std::to_string(index) + "} beyond the " + std::to_string(args.size()) +
                 " arguments");

        // The argument's text goes straight to the output and is not scanned again, so braces
        // inside it stay as they are.
        std::string text = args[index]->Apply(specifier);
        // Positive alignment pads on the left and negative on the right: 42 under "{0,5}" gets
        // three blanks before it, under "{0,-5}" three after. Width is counted in bytes, and
        // longer text is not cut.
        std::size_t width = static_cast<std::size_t>(std::abs(alignment));
        if (text.size() < width && alignment > 0) out.append(width - text.size(), ' ');
        out.append(text);
        if (text.size() < width && alignment < 0) out.append(width - text.size(), ' ');
    }
    return out;
}

}  // namespace engine
