#pragma once
// LoadSceneOptions: scene loads for buttons, without a loading screen.
#include <string>

#include "platform/engine/Component.h"

namespace Pluginss {

class LoadSceneOptions : public engine::Component {
public:
    // At once: the scene replaces the current one at the end of this frame.
    void LoadLevel(const std::string& name);
    void LoadLevel(int index);
    // In the background: one frame later, activation held until the load reaches 0.9.
    void LoadLevelAsync(const std::string& name);
    void LoadLevelAsync(int index);

private:
    engine::Routine LoadRoutine(std::string name, int index);
};

}  // namespace Pluginss
