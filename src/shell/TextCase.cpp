/*
 * Converts UTF-8 text by decoding one code point at a time, mapping it with range arithmetic and
 * encoding it again. ToUpper and CapitalFirst differ only in the limit they pass to UpperPrefix.
 */
#include "shell/TextCase.h"

#include <cstdint>

#include "platform/engine/Utf8.h"

namespace Pluginss {
namespace {

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;                               // micro sign
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ
    if (c == 0xFF) return 0x178;                               // ÿ
    // Upper and lower case alternate here, with capitals on even codes: 0x101 becomes 0x100. In
    // the ranges of the next test capitals are odd, so 0x13A becomes 0x139.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return (c & 1) ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;  // Greek α..ω (final sigma kept)
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;                // Cyrillic а..я
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;                // ѐ..џ
    return c;
}

// Upper-cases at most `limit` characters from the start; the rest is copied unchanged.
std::string UpperPrefix(std::string_view text, std::size_t limit) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0, done = 0;
    while (i < text.size() && done < limit) {
        std::size_t start = i;
        char32_t cp = engine::utf8::Decode(text, i);
        // Only kInvalid from a single byte counts as damage; from a longer sequence it is treated
        // as a character of the text.
        bool invalidByte = cp == engine::utf8::kInvalid && i - start == 1;
        if (invalidByte)
            out += text[start];  // kept as it was, never replaced
        else
            engine::utf8::Encode(Upper(cp), out);
        ++done;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace

// The byte count serves as the limit because a text never has more characters than bytes.
std::string TextCase::ToUpper(std::string_view text) { return UpperPrefix(text, text.size()); }
std::string TextCase::Blanks(std::string_view text) {
    std::string out(text);
    // Working on bytes is enough, since no byte of a multi-byte UTF-8 character equals an
    // underscore.
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}

std::string TextCase::CapitalFirst(std::string_view text) { return UpperPrefix(text, 1); }

}  // namespace Pluginss
