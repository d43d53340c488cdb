/*
 * Turns label markup into plain text plus styled runs, and reads colour values on their own. Parse
 * hops from '<' to '<', tracking open bold and italic as counters and open colours and sizes as
 * stacks. When a tag is recognised, the literal text before it goes to Append under the style that
 * held before the tag; an unrecognised tag is left inside the pending literal. Append grows the
 * plain text and the run list together, which keeps the runs contiguous. Strip is a full Parse
 * whose runs are dropped.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};

// Maps a 0 to 255 channel onto 0 to 1, so B(165) is about 0.647.
constexpr float B(int v) { return static_cast<float>(v) / 255.0f; }

// ParseColor scans this in order and takes the first match. Some names share a colour, and green
// is the half-strength 128 while lime is the full one.
constexpr NamedColor kNamedColors[] = {
    {"aqua", {0, 1, 1, 1}},
    {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"brown", {B(165), B(42), B(42), 1}},
    {"cyan", {0, 1, 1, 1}},
    {"darkblue", {0, 0, B(160), 1}},
    {"fuchsia", {1, 0, 1, 1}},
    {"green", {0, B(128), 0, 1}},
    {"grey", {B(128), B(128), B(128), 1}},
    {"gray", {B(128), B(128), B(128), 1}},
    {"lightblue", {B(173), B(216), B(230), 1}},
    {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},
    {"maroon", {B(128), 0, 0, 1}},
    {"navy", {0, 0, B(128), 1}},
    {"olive", {B(128), B(128), 0, 1}},
    {"orange", {1, B(165), 0, 1}},
    {"purple", {B(128), 0, B(128), 1}},
    {"red", {1, 0, 0, 1}},
    {"silver", {B(192), B(192), B(192), 1}},
    {"teal", {0, B(128), B(128), 1}},
    {"white", {1, 1, 1, 1}},
    {"yellow", {1, 1, 0, 1}},
};

// Folds ASCII letters alone, without the locale, so the bytes of multi-byte UTF-8 characters pass
// through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// Gives 0 to 15, or -1 for any other character; ParseColor rejects the value on the negative
// result.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Removes one matching pair of quotes. The size check keeps a lone quote, which is both front and
// back, from making size() - 2 wrap around.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseSize(std::string_view v, float& out) {
    v = Unquote(v);
    if (v.empty()) return false;
    float f = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), f);
    // The whole value has to be consumed, so "12px" fails. from_chars also accepts "inf" and
    // "nan", which isfinite turns away.
    if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(f) || f <= 0) return false;
    out = f;
    return true;
}

struct Style {
    bool hasColor = false;
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
    float size = 0;
    // The colours are compared only when both sides have one, since color carries no meaning while
    // hasColor is false.
    bool SameAs(const RichText::Run& r) const {
        return r.hasColor == hasColor && (!hasColor || r.color == color) && r.bold == bold && r.italic == italic &&
               r.size == size;
    }
};

// The tag stacks while parsing. Small fixed-size stacks keep parsing allocation-free; nesting
// deeper than this still parses, the deepest levels just do not restore exactly on close.
template <class T, int N>
struct Stack {
    T items[N]{};
    int count = 0;
    void Push(const T& v) {
        // Past N the value is dropped but still counted, so pushes and pops stay paired. With N =
        // 16, an 18th push leaves count at 18 and Top at items[15].
        if (count < N) items[count] = v;
        ++count;
    }
    bool Pop() {
        if (count == 0) return false;
        --count;
        return true;
    }
    bool Empty() const { return count == 0; }
    // Must not be called on an empty stack: the index would be -1.
    const T& Top() const { return items[(count <= N ? count : N) - 1]; }
};

void Append(RichText::Parsed& out, std::string_view text, const Style& style) {
    if (text.empty()) return;
    std::size_t start = out.plain.size();
    out.plain.append(text);
    // Extends the last run when the style is unchanged, so "a<b></b>b" yields a single run of
    // length 2.
    if (!out.runs.empty() && style.SameAs(out.runs.back()) && out.runs.back().start + out.runs.back().length == start) {
        out.runs.back().length += text.size();
        return;
    }
    RichText::Run run;
    run.start = start;
    run.length = text.size();
    run.hasColor = style.hasColor;
    run.color = style.hasColor ? style.color : Color::white();
    run.bold = style.bold;
    run.italic = style.italic;
    run.size = style.size;
    out.runs.push_back(run);
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    value = Unquote(value);
    if (value.empty()) return false;
    if (value.front() == '#') {
        std::string_view hex = value.substr(1);
        int digits[8];
        // Checked before the digits are read, because the array holds no more than 8.
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        for (std::size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return false;
        float ch[4] = {1, 1, 1, 1};
        if (hex.size() <= 4) {
            // A single digit d stands for the pair dd, which is d * 17: f gives 255 and 8 gives
            // 136. Without an alpha digit ch[3] stays 1.
            for (std::size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<float>(digits[i] * 17) / 255.0f;
        } else {
            for (std::size_t i = 0; i < hex.size() / 2; ++i)
                ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    for (const auto& named : kNamedColors)
        if (EqualsIgnoreCase(named.name, value)) {
            out = named.color;
            return true;
        }
    return false;
}

void RichText::Parse(std::string_view markup, Parsed& out) {
    out.plain.clear();
    out.runs.clear();
    // Each kind of tag nests on its own, so crossed tags work: in "<b>x<i>y</b>z</i>" x is bold, y
    // is both and z is italic.
    Stack<Color, 16> colors;
    Stack<float, 16> sizes;
    int boldDepth = 0, italicDepth = 0;
    auto current = [&] {
        Style s;
        s.hasColor = !colors.Empty();
        if (s.hasColor) s.color = colors.Top();
        s.bold = boldDepth > 0;
        s.italic = italicDepth > 0;
        s.size = sizes.Empty() ? 0.0f : sizes.Top();
        return s;
    };

    // One pass: each '<' and each '>' is searched for once, from where the last search ended,
    // so a text of a million '<' costs what a million letters cost.
    constexpr std::size_t npos = std::string_view::npos;
    // literalStart is the first byte not yet appended. In "x<u>y<b>z" the unknown <u> does not
    // move it, so reaching <b> appends "x<u>y" in one piece.
    std::size_t i = markup.find('<'), literalStart = 0;
    std::size_t nextClose = 0;  // the first '>' after i, once looked up
    bool closeKnown = false;
    while (i != npos && i < markup.size()) {
        const std::size_t nextOpen = markup.find('<', i + 1);
        // A '>' found earlier still serves while it lies beyond i; it is looked up again only once
        // i has passed it.
        if (!closeKnown || nextClose <= i) {
            nextClose = markup.find('>', i + 1);
            closeKnown = true;
        }
        const std::size_t close = nextClose;
        if (close == npos) break;  // an unclosed '<': the rest is text
        if (nextOpen < close) {    // "<<b>": the first '<' is text
            i = nextOpen;
            continue;
        }
        std::string_view tag = markup.substr(i + 1, close - i - 1);
        bool closing = !tag.empty() && tag.front() == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        std::size_t eq = body.find('=');
        std::string_view name = body.substr(0, eq);
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);

        // Taken before the counters and stacks change, because the pending text precedes the tag
        // and must not get its style.
        Style before = current();
        bool recognised = false;
        // A closing tag counts only if its kind is open, which also keeps the depths from going
        // negative. One with a '=' stays text.
        if (closing) {
            if (eq != std::string_view::npos)
                recognised = false;
            else if (EqualsIgnoreCase(name, "b"))
                recognised = boldDepth > 0 && (--boldDepth, true);
            else if (EqualsIgnoreCase(name, "i"))
                recognised = italicDepth > 0 && (--italicDepth, true);
            else if (EqualsIgnoreCase(name, "color"))
                recognised = colors.Pop();
            else if (EqualsIgnoreCase(name, "size"))
                recognised = sizes.Pop();
        } else if (eq == std::string_view::npos) {
            if (EqualsIgnoreCase(name, "b"))
                recognised = (++boldDepth, true);
            else if (EqualsIgnoreCase(name, "i"))
                recognised = (++italicDepth, true);
        } else if (EqualsIgnoreCase(name, "color")) {
            Color c;
            if (ParseColor(value, c)) {
                colors.Push(c);
                recognised = true;
            }
        } else if (EqualsIgnoreCase(name, "size")) {
            float s = 0;
            if (ParseSize(value, s)) {
                sizes.Push(s);
                recognised = true;
            }
        }
        if (!recognised) {
            i = nextOpen;  // stays literal; scanning resumes at the next '<'
            continue;
        }
        Append(out, markup.substr(literalStart, i - literalStart), before);
        literalStart = close + 1;
        i = nextOpen;
    }
    // Flushes what follows the last recognised tag, under whatever styles are still open.
    Append(out, markup.substr(literalStart), current());
}

RichText::Parsed RichText::Parse(std::string_view markup) {
    Parsed p;
    Parse(markup, p);
    return p;
}

std::string RichText::Strip(std::string_view markup) { return Parse(markup).plain; }

}  // namespace engine
