#pragma once
// TrainingSession: the menu's training screen. It shows how many training tasks are done (a bar
// and "TASKS done/total"), lists the pending tasks as numbered tiles and, when one is chosen,
// saves its index under "currentTrainingTask" and loads the driving scene for that task. The
// training entry (MainTrainingUI) is hidden once every task is done.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "tutorials/TrainingSessionTasksList.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace TutorialsSystem {

class TrainingSession : public engine::Component {
public:
    static constexpr const char* CurrentTrainingTaskKey = "currentTrainingTask";
    static constexpr const char* FirstTimeKey = "first_time";

    // Set when a tile is chosen or a task is replayed: the next driving scene runs the saved
    // training task. The driving scene takes it when it builds and the menu clears it when it
    // loads, so free driving and career jobs are never taken for training.
    static inline bool TrainingDriveRequested = false;

    TrainingSessionTasksList tasksList;
    engine::Ref<engine::GameObject> MainTrainingUI;
    engine::Ref<engine::GameObject> welcomeUI;
    engine::Ref<engine::GameObject> taskSelectionUI;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Transform> taskListParent;
    // One tile: a button on its root and child labels "NumberText", "TitleText", "PriceText" and
    // "DistanceText" (found anywhere below the root).
    engine::Prefab taskTilePrefab;
    engine::EventList<> OnStartTasksCompleted;

    void Refresh();
    bool AreAllTasksCompleted() const { return tasksList.AreAllTasksCompleted(); }
    void OnTaskSelected(int index);
    // Marks task `index` done: the saved "job{index}" = true.
    static void OnTaskCompleted(int index);

    // The progress text for `done` of `total`: the word TASKS in white, then done/total.
    static std::string ProgressText(int done, int total);

protected:
    void Awake() override;

private:
    void ShowTaskSelectionUI();
    void UpdateProgressBar();
    void PopulateTaskListUI();
    void OnStartButtonClicked();
};

}  // namespace TutorialsSystem
