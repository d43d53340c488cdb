#pragma once
// The menu's first-run tour: a welcome card on the career tab offers it once ("take the tour" or
// "no thanks"); taking it starts, through the menu's tutorial sequencer, an overlay tutorial over
// the real menu: the career tab with the job of the day (and the market and garage entries where
// the menu has them), then every other tab of the tab bar in turn (delivered jobs, settings, and
// whatever tabs the menu has), back to the career tab and the Training entry, and a completion card at the end. Each
// step dims and blocks everything but the one control to use, which it highlights.
//
// A tour left half-way (the game closed during it) resumes at its saved step the next time the
// menu opens.
//
// The tour waits to be taken rather than taking the screen, so a player (or a test, or a plan)
// who goes straight for a button is never stopped by it.
#include <string>

namespace engine {
class Scene;
class Text;
}  // namespace engine

// The runner's identifier; with its object name "Menu Tutorial" it keys the saved progress.
constexpr int MenuTutorialID = 1301;
constexpr const char* MenuTutorialName = "Menu Tutorial";

// Adds the tour to the built menu scene; its steps are laid out when the scene starts, over the
// menu as every builder left it.
void AddMenuTutorials(engine::Scene& scene);

// Shows `line` on the label in the selected language and follows language changes; a line the
// localization does not list is shown as written. (The tour's and training's lines are keywords
// of their own: the English text is the keyword.)
void ShowLine(engine::Text& label, const std::string& line);
