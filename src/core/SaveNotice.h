#pragma once
// Tells the player, on the screen where it happened, that a change could not be saved: a red
// line "Your progress could not be saved: the disk is full" at the foot of `screen`. The values
// stay in memory and the store tries again at the next save; the line goes away once that works.
#include <string>

namespace engine {
class GameObject;
}

namespace Pluginss {

class SaveNotice {
public:
    static constexpr const char* ObjectName = "SaveProblem";

    // Shows PrefsStore::UnsavedMessage() under `screen` (creating the label once); nothing when
    // everything is saved or there is no screen. Returns the message shown.
    static std::string Show(engine::GameObject* screen);
};

}  // namespace Pluginss
