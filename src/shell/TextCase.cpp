#include "shell/TextCase.h"

#include <cstdint>

namespace Pluginss {
namespace {

// Decodes one code point at text[i]; returns its length in bytes, 0 for an invalid sequence.
std::size_t Decode(std::string_view text, std::size_t i, char32_t& cp) {
    auto b = static_cast<unsigned char>(text[i]);
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(text[i + k]);
        if ((c >> 6) != 0x2) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    return len;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c == 0xB5) return 0x39C;                                  // micro sign
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;     // à..þ
    if (c == 0xFF) return 0x178;                                  // ÿ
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
        char32_t cp = 0;
        std::size_t len = Decode(text, i, cp);
        if (len == 0) {
            out += text[i++];
        } else {
            Encode(Upper(cp), out);
            i += len;
        }
        ++done;
    }
    out.append(text.substr(i));
    return out;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text) { return UpperPrefix(text, text.size()); }
std::string TextCase::Blanks(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c == '_') c = ' ';
    return out;
}

std::string TextCase::CapitalFirst(std::string_view text) { return UpperPrefix(text, 1); }

}  // namespace Pluginss
