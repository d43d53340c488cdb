#pragma once
// LoadScene: a button hook that asks the shared LevelLoader for the scene named in SceneName.
#include <string>

#include "platform/engine/Component.h"

namespace Pluginss {

class LoadScene : public engine::Component {
public:
    std::string SceneName;

    // The argument is not used: the scene is the one set on the component.
    void LoadSceneLevel(const std::string& str);
};

}  // namespace Pluginss
