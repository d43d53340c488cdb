#pragma once
#include <string>

#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"

namespace engine {
class Text;
}

// Scene 1, the main menu: the career tab (free drive, the job headline with its details and
// Start), the delivered jobs, the settings screen, language buttons, the news ticker, and the
// back, quit and rate buttons.
void BuildMenuScene(engine::SceneBuild& build);

// Shared with the driving scene's job panel.
namespace menuui {
// Puts a LocalizedObject with keyword `id` on the label.
void Localize(engine::Text& label, const std::string& id);
// A job tile for the listing screens, stacked under its parent in creation order (the parent,
// a scroll view's content, grows to hold it). With an icon, the details text sits under a child
// "Details" (the driving scene's tiles); without, directly under the tile (delivered jobs).
engine::Prefab JobTile(bool withIcon);
}  // namespace menuui
