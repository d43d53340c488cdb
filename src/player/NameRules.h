#pragma once
// What a player name may be. The length rule is counted as entered, in UTF-16 units, without
// trimming: more than 2 units. On top of it, what a text field should refuse:
//   - a name that is only blanks (it would show as nothing and have an empty identifier);
//   - more than MaxNameCharacters characters (a name must fit the labels that show it);
//   - control characters and text that is not UTF-8;
//   - characters outside the scripts the game's font draws: Latin (with its extensions), Greek
//     and Cyrillic letters, digits, blanks and punctuation. Emoji and other pictographs are
//     refused; so are '<' and '>', which rich-text labels would read as markup.
#include <string>
#include <string_view>

namespace NameRules {

inline constexpr int MaxNameCharacters = 20;

enum class Problem { None, TooShort, Blank, TooLong, ControlCharacter, UnsupportedCharacter };

Problem Check(std::string_view name);
// The message under the input for a problem ("" for None).
std::string Message(Problem problem);

// Length in UTF-16 units.
int Utf16Length(std::string_view utf8);
// Whether a name may use the character.
bool AllowedCharacter(char32_t c);
// Lower case for the letters names may hold (Latin, Greek, Cyrillic); others unchanged.
std::string ToLower(std::string_view utf8);
// Blanks (white space) removed from both ends.
std::string Trim(std::string_view utf8);
// Equal ignoring letter case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace NameRules
