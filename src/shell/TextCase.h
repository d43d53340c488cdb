#pragma once
// Upper-casing of UI texts. Texts are UTF-8; letters of Latin-1, Latin Extended-A, Greek and
// Cyrillic are mapped by their Unicode case pairs, which covers the languages the game ships
// (a device culture with special rules, such as Turkish dotted i, is not modelled). Bytes that
// are not valid UTF-8 are kept as they are.
#include <string>
#include <string_view>

namespace Pluginss {

struct TextCase {
    static std::string ToUpper(std::string_view text);
    // The first character in upper case, the rest unchanged; "" stays "".
    static std::string CapitalFirst(std::string_view text);
    // Authored names use "_" for a blank ("Timber_to_Erstonia"); the screens show blanks.
    static std::string Blanks(std::string_view text);
};

}  // namespace Pluginss
