/*
 * Lists the training tasks still to be done and hands the chosen one to the driving scene. Awake
 * wires the start button, then sets the panel's visibility, the progress display and the task
 * tiles from the completion state. Clicking a tile stores the task's index, marks a training drive
 * as requested and loads the scene. Completion is recorded separately, under a key derived from
 * the task's index.
 */
#include "tutorials/TrainingSession.h"

#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

using Pluginss::PrefsStore;

namespace TutorialsSystem {

namespace {
// The first text with the name wins, inactive ones included. The nullptr for a missing name lets
// the caller skip a label that the tile prefab does not have.
engine::Text* Label(engine::GameObject& tile, const char* name) {
    for (engine::Text* t : tile.GetComponentsInChildren<engine::Text>(true))
        if (t->gameObject().name == name) return t;
    return nullptr;
}
}  // namespace

std::string TrainingSession::ProgressText(int done, int total) {
    return engine::Format("<color=\"white\">TASKS</color> {0}/{1}", done, total);
}

void TrainingSession::Awake() {
    // Starts with no request pending; OnTaskSelected sets the flag just before it loads the
    // driving scene.
    TrainingDriveRequested = false;
    if (startButton) {
        engine::Ref<TrainingSession> self(this);
        startButton->onClick.AddListener([self] {
            if (self) self->OnStartButtonClicked();
        });
    }
    Refresh();
    // Writes only when the key is absent, so a value stored earlier is never overwritten.
    if (!PrefsStore::HasKey(FirstTimeKey)) PrefsStore::SetBool(FirstTimeKey, false);
    UpdateProgressBar();
    PopulateTaskListUI();
}

void TrainingSession::Refresh() {
    if (MainTrainingUI) MainTrainingUI->SetActive(!AreAllTasksCompleted());
}

// Three finished tasks out of four fill the bar to 0.75. An empty list gives 0 rather than a
// division by zero.
void TrainingSession::UpdateProgressBar() {
    int done = 0;
    for (const auto& task : tasksList.TasksList) done += task.JobCompleted() ? 1 : 0;
    const int total = static_cast<int>(tasksList.TasksList.size());
    if (progressBar)
        progressBar->SetFillAmount(total == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(total));
    if (progressText) progressText->text = ProgressText(done, total);
}

void TrainingSession::PopulateTaskListUI() {
    if (!taskListParent) return;
    for (engine::Transform* child : taskListParent->Children()) engine::Destroy(&child->gameObject());
    // Destroying takes effect at the end of the frame; the new tiles must not stack under the old.
    taskListParent->DetachChildren();
    // Counts the tiles shown, while i counts the tasks. If task 0 is finished, task 1 shows number
    // 1 but its click still passes index 1. The stored choice is the list index, so the two must
    // not be swapped.
    int number = 1;
    for (std::size_t i = 0; i < tasksList.TasksList.size(); ++i) {
        const auto& task = tasksList.TasksList[i];
        if (task.JobCompleted() || !taskTilePrefab) continue;
        engine::GameObject* tile = taskTilePrefab.Instantiate(taskListParent.get());
        if (!tile) continue;
        if (engine::Text* t = Label(*tile, "NumberText")) t->text = std::to_string(number);
        if (engine::Text* t = Label(*tile, "TitleText")) t->text = task.JobTitle;
        if (engine::Text* t = Label(*tile, "PriceText")) t->text = std::to_string(task.JobPrice);
        if (engine::Text* t = Label(*tile, "DistanceText")) t->text = engine::Format("{0} KM", task.DistenceKM);
        ++number;
        // A tile without a button still appears but cannot be chosen.
        if (auto* button = tile->GetComponent<engine::Button>()) {
            engine::Ref<TrainingSession> self(this);
            const int index = static_cast<int>(i);
            button->onClick.AddListener([self, index] {
                if (self) self->OnTaskSelected(index);
            });
        }
    }
}

void TrainingSession::ShowTaskSelectionUI() {
    if (welcomeUI) welcomeUI->SetActive(false);
    if (taskSelectionUI) taskSelectionUI->SetActive(true);
}

void TrainingSession::OnStartButtonClicked() {
    if (!AreAllTasksCompleted())
        ShowTaskSelectionUI();
    else
        OnStartTasksCompleted.Invoke();
}

// The index and the flag are set before the load, so both are in place when the next scene starts.
// Without a LevelLoader they stay set and no scene is loaded.
void TrainingSession::OnTaskSelected(int index) {
    PrefsStore::SetInt(CurrentTrainingTaskKey, index);
    TrainingDriveRequested = true;
    if (Pluginss::LevelLoader::Manager) Pluginss::LevelLoader::Manager->LoadLevel(DrivingSceneBuildIndex);
}

// Only records the completion; the bar and the tiles stay as they are until UpdateProgressBar and
// PopulateTaskListUI run again.
void TrainingSession::OnTaskCompleted(int index) { PrefsStore::SetBool(JobsHolder::JobKey(index), true); }

}  // namespace TutorialsSystem
