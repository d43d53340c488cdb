#pragma once
// The build list and scene loading. A scene is made by its builder, in weighted stages, so a
// background load moves its progress bar for real: one stage runs per frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/Signal.h"

namespace engine {

class SceneBuild {
public:
    explicit SceneBuild(Scene& target) : scene(target) {}
    Scene& scene;
    // Adds one step of the build; weight sets its share of the progress bar.
    void Stage(float weight, std::function<void()> step) { stages.push_back({weight, std::move(step)}); }

private:
    friend class Engine;
    struct StageEntry {
        float weight;
        std::function<void()> step;
    };
    std::vector<StageEntry> stages;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// A background load. progress runs 0 to 0.9 while stages are built; it stays at 0.9 while
// allowSceneActivation is false, and reaches 1 with isDone once the scene is active.
class AsyncOperation {
public:
    float progress() const { return progressValue; }
    bool isDone() const { return done; }
    bool allowSceneActivation = true;
    std::function<void()> completed;

private:
    friend class Engine;
    float progressValue = 0;
    bool done = false;
};

class SceneManager {
public:
    static void AddToBuild(int buildIndex, std::string name, SceneBuilder builder);
    static void ClearBuild();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);  // -1 when absent

    // Replaces the active scene at the end of this frame.
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene& GetActiveScene();

    // After a scene has gone live (its objects awoken).
    static Signal<Scene&>& sceneLoaded();
};

}  // namespace engine
