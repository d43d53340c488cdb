/*
 * Decides whether UTF-8 text is acceptable as a player name, and provides the lower-casing,
 * trimming and comparison that go with it. Text is decoded code point by code point, so a
 * multi-byte letter counts as one character. Check gathers its findings in one pass and reports a
 * single problem by a fixed priority, which Message turns into the text to show.
 */
#include "player/NameRules.h"

#include "platform/engine/Utf8.h"

namespace NameRules {

namespace {

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0;
}

char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // 0xD7 is the multiplication sign, which sits among the capitals and has no lower case.
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;                                // Latin-1
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x138 && c != 0x149 && c != 0x178) {  // Latin Extended-A pairs
        // Capital and small letter stand side by side. Normally the capital is even (0x100 becomes
        // 0x101), but in these two ranges it is odd (0x139 becomes 0x13A), so the parity test
        // flips.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return (c % 2 == (oddPairs ? 1u : 0u)) ? c + 1 : c;
    }
    // The one capital here whose small letter lies back in Latin-1.
    if (c == 0x178) return 0xFF;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 32;                // Cyrillic
    // These capitals precede the main alphabet and their small letters follow it: 0x401 becomes
    // 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

template <class F>
void ForEachCodePoint(std::string_view text, F&& fn) {
    // Decode moves i past what it read; the loop has no step of its own and relies on that to end.
    for (std::size_t i = 0; i < text.size();) fn(engine::utf8::Decode(text, i));
}

}  // namespace

int Utf16Length(std::string_view utf8) {
    int units = 0;
    // Code points above 0xFFFF take a surrogate pair in UTF-16, hence two units.
    ForEachCodePoint(utf8, [&](char32_t c) { units += c > 0xFFFF ? 2 : 1; });
    return units;
}

bool AllowedCharacter(char32_t c) {
    if (c == '<' || c == '>') return false;
    if (c >= 0x20 && c <= 0x7E) return true;
    if (c >= 0xA0 && c <= 0x24F) return c != 0xAD;  // a soft hyphen draws nothing
    if (c >= 0x370 && c <= 0x3FF)
        return !(c == 0x378 || c == 0x379 || (c >= 0x380 && c <= 0x383) || c == 0x38B || c == 0x38D || c == 0x3A2);
    if (c >= 0x400 && c <= 0x4FF) return true;
    if (c >= 0x1E00 && c <= 0x1EFB) return true;  // Latin Extended Additional (Vietnamese)
    return false;
}

Problem Check(std::string_view name) {
    int characters = 0;
    bool control = false, unsupported = false, blank = true;
    ForEachCodePoint(name, [&](char32_t c) {
        ++characters;
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029)
            control = true;
        else if (c == engine::utf8::kInvalid || !AllowedCharacter(c))
            unsupported = true;
        if (!IsBlank(c)) blank = false;
    });
    // The order decides which problem wins: a lone tab is blank and short but reports
    // ControlCharacter, an empty name reports TooShort, and three spaces report Blank.
    if (control) return Problem::ControlCharacter;
    if (unsupported) return Problem::UnsupportedCharacter;
    if (Utf16Length(name) <= 2) return Problem::TooShort;
    if (blank) return Problem::Blank;
    // Each character has passed AllowedCharacter by now and so lies below 0x10000, where code
    // points and UTF-16 units count the same.
    if (characters > MaxNameCharacters) return Problem::TooLong;
    return Problem::None;
}

std::string Message(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "";
        case Problem::TooShort:
        case Problem::Blank:
            return "Please enter a valid name";
        case Problem::TooLong:
            return "Please enter at most " + std::to_string(MaxNameCharacters) + " characters";
        case Problem::ControlCharacter:
        case Problem::UnsupportedCharacter:
            return "Names may use letters, digits, blanks and punctuation";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

std::string ToLower(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    ForEachCodePoint(utf8, [&](char32_t c) { engine::utf8::Encode(LowerOf(c), out); });
    return out;
}

std::string Trim(std::string_view utf8) {
    // Blanks are single bytes except U+00A0; walk code points so a multi-byte letter is never cut.
    std::size_t begin = 0, end = 0, i = 0;
    bool seen = false;
    while (i < utf8.size()) {
        const std::size_t at = i;
        const char32_t c = engine::utf8::Decode(utf8, i);
        if (IsBlank(c)) continue;
        if (!seen) begin = at;
        seen = true;
        // i already stands past the character, so end is one beyond the last non-blank and
        // trailing blanks leave it alone: " A b " gives begin 1 and end 4.
        end = i;
    }
    return seen ? std::string(utf8.substr(begin, end - begin)) : std::string();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) { return ToLower(a) == ToLower(b); }

}  // namespace NameRules
