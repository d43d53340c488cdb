#pragma once
// RichText: the markup a Text label understands, parsed into plain text plus styled runs.
//
// Tags (case-insensitive names, nesting allowed):
//   <color=#rrggbb> <color=#rrggbbaa> <color=#rgb> <color=#rgba> <color=red> ... </color>
//       the value may be quoted: <color="#4AB05F">; names are the usual HTML-ish set
//       (aqua black blue brown cyan darkblue fuchsia green grey gray lightblue lime magenta
//       maroon navy olive orange purple red silver teal white yellow)
//   <b> </b>   <i> </i>   <size=NN> </size>   (NN in points, a positive whole or decimal number)
// Anything that is not one of these (an unknown tag, a bad colour, a closing tag with nothing
// open, an unclosed '<') stays in the text as typed, as Unity's labels do. Tags left open run to
// the end. Offsets are in bytes of the UTF-8 plain text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace engine {

class RichText {
public:
    struct Run {
        std::size_t start = 0;   // byte offset into plain
        std::size_t length = 0;  // bytes
        bool hasColor = false;   // false: the label's own colour
        Color color = Color::white();
        bool bold = false;
        bool italic = false;
        float size = 0;  // 0: the label's own font size
        bool operator==(const Run&) const = default;
    };
    struct Parsed {
        std::string plain;
        std::vector<Run> runs;  // consecutive, covering plain; empty when plain is empty
    };

    static Parsed Parse(std::string_view markup);
    // The same into existing storage (reuses its capacity).
    static void Parse(std::string_view markup, Parsed& out);
    // Text with every recognised tag removed.
    static std::string Strip(std::string_view markup);
    // "#rrggbb", "#rrggbbaa", "#rgb", "#rgba" or a colour name; false when it is none of them.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
