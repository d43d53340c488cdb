#pragma once
#include <string>

#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIPlace.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

// Scene 1, the main menu: the career tab (free drive, the job headline with its details and
// Start), the delivered jobs, the settings screen, language buttons, the news ticker, and the
// back, quit and rate buttons.
void BuildMenuScene(engine::SceneBuild& build);

// The menu's widget helpers, shared with the start-up and driving scenes.
namespace menuui {
// Puts a LocalizedObject with keyword `id` on the label.
void Localize(engine::Text& label, const std::string& id);
// The text of a UIFactory button (its child "Label").
engine::Text& LabelOf(engine::Button& button);
// A button whose label shows keyword `id` in the selected language.
engine::Button* LocalizedButton(engine::Transform& parent, const std::string& name, const std::string& id,
                                const engine::UIPlace& place);
// A LocalizedButton that runs `fn` when clicked.
template <class F>
engine::Button* LocalizedAction(engine::Transform& parent, const std::string& name, const std::string& id,
                                const engine::UIPlace& place, F fn) {
    engine::Button* button = LocalizedButton(parent, name, id, place);
    button->onClick.AddPersistentListener(fn);
    return button;
}
// A text showing keyword `id` in the selected language.
engine::Text* Caption(engine::Transform& parent, const std::string& name, const std::string& id,
                      const engine::UIPlace& place, int size = 36);
// A job tile for the listing screens, stacked under its parent in creation order (the parent,
// a scroll view's content, grows to hold it). With an icon, the details text sits under a child
// "Details" (the driving scene's tiles); without, directly under the tile (delivered jobs).
engine::Prefab JobTile(bool withIcon);
}  // namespace menuui
