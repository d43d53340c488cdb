#pragma once
// LevelLoader: the one persistent scene loader. It loads a scene in the background behind its
// loading screen (loaderBody, a child of its own object so it survives the change), moving the
// progress bar with the real load: up to 0.9 while the scene's stages are built, then the
// activation is released and the new scene replaces the old one.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace Pluginss {

class LevelLoader : public engine::Component {
public:
    engine::Ref<engine::GameObject> loaderBody;
    engine::Ref<engine::Image> progressImage;
    std::string sceneName;

    // The live loader; every caller reaches it through here (test it: no loader, no load).
    static inline engine::Ref<LevelLoader> Manager;

    void LoadLevel(const std::string& SceneName);
    void LoadLevel(int index);
    void SetSceneName(const std::string& name) { sceneName = name; }

protected:
    void Awake() override;

private:
    engine::Routine LoadRoutine(std::string name, int index);
};

}  // namespace Pluginss
