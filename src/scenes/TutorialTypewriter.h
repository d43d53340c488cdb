#pragma once
// Tutorial lines typed out: the instruction panels of the menu tour and of the training's
// coupling steps show each new line a character at a time.
#include <string>

namespace engine {
class Text;
}

// Shows `line` as ShowLine does (in the player's language, following changes) and types it out
// on the label, replacing a typing still under way. A language change while it types shows the
// whole line in the new language at once.
void ShowTypedLine(engine::Text& label, const std::string& line);
