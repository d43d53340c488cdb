/*
 * Sets up and ends one training drive from two saved values, the chosen task index and the
 * selected truck. Awake settles the index once; the scene setup, the task panel and the finish
 * handling all rely on that settled value, so none of them may run before it. Entering the finish
 * trigger saves the result, swaps the panels and hides the arrow. Leaving or replaying loads a
 * scene again, so nothing is reset in place.
 */
#include "tutorials/TrainingSessionGameplay.h"

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "driving/ArrowDirection.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "services/AnalyticsLog.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"
#include "tutorials/TrainingSession.h"

using Pluginss::PrefsStore;

namespace TutorialsSystem {

namespace {
void LoadScene(int index) {
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(index);
    else
        engine::Debug::LogError(engine::Format("Training: no scene loader to load scene {0}", index));
}
}  // namespace

// An empty task list counts as all done, so past the early return there is at least one task and
// the fallback to index 0 stays inside the list. With 5 tasks, a saved 7 or -1 drives task 0; the
// saved value itself is not rewritten.
void TrainingSessionGameplay::Awake() {
    currentTaskIndex = PrefsStore::GetInt(TrainingSession::CurrentTrainingTaskKey, 0);
    if (AreAllTasksCompleted()) {
        OnAllTasksCompleted.Invoke();
        return;
    }
    const int count = static_cast<int>(tasksList.TasksList.size());
    if (currentTaskIndex < 0 || currentTaskIndex >= count) {
        engine::Debug::LogError(engine::Format(
            "Training: the saved task {0} is not one of the {1} tasks; driving task 0", currentTaskIndex, count));
        currentTaskIndex = 0;
    }
    ActivateCurrentTruck();
    ShowTaskUI();
}

engine::GameObject* TrainingSessionGameplay::SelectedTruck() const {
    if (Trucks.empty()) return nullptr;
    const int t = PrefsStore::GetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 0);
    if (t >= 0 && t < static_cast<int>(Trucks.size())) return Trucks[static_cast<std::size_t>(t)].get();
    engine::Debug::LogError(engine::Format(
        "Training: the saved truck {0} is not one of the {1} trucks; driving truck 0", t, Trucks.size()));
    return Trucks.front().get();
}

engine::Minimap* TrainingSessionGameplay::Map() const {
    return minimap ? minimap.get() : engine::FindObjectOfType<engine::Minimap>();
}

// Needs currentTaskIndex in range. A missing pose pair or truck returns before anything is placed
// and leaves trailer and finishPoint empty, while Awake still goes on to show the task panel.
void TrainingSessionGameplay::ActivateCurrentTruck() {
    const TrainingSessionTasksList::TrainingJobObject& task =
        tasksList.TasksList[static_cast<std::size_t>(currentTaskIndex)];
    engine::Transform* points = nullptr;
    if (PointsContainer && currentTaskIndex < static_cast<int>(PointsContainer->Children().size()))
        points = PointsContainer->Children()[static_cast<std::size_t>(currentTaskIndex)];
    if (!points || points->Children().size() < 2) {
        engine::Debug::LogError(
            engine::Format("Training: the scene has no start and finish point for task {0}", currentTaskIndex));
        return;
    }
    engine::Transform* start = points->Children()[0];
    engine::Transform* finish = points->Children()[1];

    engine::GameObject* truck = SelectedTruck();
    if (!truck) {
        engine::Debug::LogError("Training: the scene has no truck");
        return;
    }
    truck->transform().SetPositionAndRotation(start->position(), start->rotation());
    truck->SetActive(true);

    const JobsManagerTypes::TrailerPrefab* entry = nullptr;
    // The first entry of the task's type wins. With no such entry, or one without a prefab, the
    // drive goes on without a trailer.
    for (const auto& t : Trailers)
        if (t.TrailerType == task.trailerType) {
            entry = &t;
            break;
        }
    if (entry && entry->Prefab) {
        const engine::Vector3 spawn = truck->transform().position() + engine::Vector3{0, TrailerSpawnUp, 0};
        engine::GameObject* copy = entry->Prefab.Instantiate(spawn, truck->transform().rotation());
        // The step back follows the copy's own forward axis, so the copy has to exist first. With
        // the default distances, a truck at (10, 0, 5) and a forward axis of (0, 0, 1), the
        // trailer ends at (10, 2, 1.5).
        copy->transform().SetPosition(spawn - copy->transform().forward() * TrailerSpawnBehind);
        trailer = engine::Ref<engine::Transform>(&copy->transform());
    }

    if (FinishTriggerPrefab) {
        engine::GameObject* point = FinishTriggerPrefab.Instantiate(finish->position(), finish->rotation());
        finishPoint = engine::Ref<engine::Transform>(&point->transform());
    }

    if (engine::Minimap* map = Map()) {
        map->SetTarget(&truck->transform());
        map->AddItem(&truck->transform(), TrailerIcon, 30, {1, 1, 1, 1});
        if (finishPoint) map->AddItem(finishPoint.get(), FinishPointIcon, 30, {1, 0, 0, 1});
    }

    if (auto* arrow = truck->GetComponentInChildren<ArrowDirection>(true)) {
        // The target is set before the arrow is switched on, so the arrow is not activated while
        // still aiming at an earlier target.
        arrow->target = finishPoint;
        arrow->gameObject().SetActive(true);
    }
}

void TrainingSessionGameplay::ShowTaskUI() {
    if (taskUI) taskUI->SetActive(true);
    if (finishUI) finishUI->SetActive(false);
    if (taskInfoText) taskInfoText->text = tasksList.TasksList[static_cast<std::size_t>(currentTaskIndex)].JobTitle;
    if (startButton) {
        // Clearing first keeps a repeated call from stacking listeners. The closure holds its own
        // reference to the panel and tests it, so a click after the panel is gone does nothing.
        startButton->onClick.RemoveAllListeners();
        engine::Ref<engine::GameObject> panel = taskUI;
        startButton->onClick.AddListener([panel] {
            if (panel) panel->SetActive(false);
        });
    }
}

// The result is saved before any panel changes. The logged name uses the zero-based index, so
// finishing the first task logs TASK_0.
void TrainingSessionGameplay::OnTaskFinished() {
    TrainingSession::OnTaskCompleted(currentTaskIndex);
    ShowFinishUI();
    if (engine::GameObject* truck = SelectedTruck())
        if (auto* arrow = truck->GetComponentInChildren<ArrowDirection>(true)) arrow->gameObject().SetActive(false);
    AnalyticsLog::LogEvent(AnalyticsEvents::LevelCompletedMiniTask, engine::Format("TASK_{0}", currentTaskIndex));
}

void TrainingSessionGameplay::ShowFinishUI() {
    if (finishUI) finishUI->SetActive(true);
    if (taskUI) taskUI->SetActive(false);
    if (mainMenuButton) {
        mainMenuButton->onClick.RemoveAllListeners();
        mainMenuButton->onClick.AddListener([] { LoadScene(MenuSceneBuildIndex); });
    }
    if (restartButton) {
        restartButton->onClick.RemoveAllListeners();
        engine::Ref<TrainingSessionGameplay> self(this);
        restartButton->onClick.AddListener([self] {
            if (self) self->RestartCurrentTask();
        });
    }
}

void TrainingSessionGameplay::RestartCurrentTask() {
    TrainingSession::TrainingDriveRequested = true;  // the same saved task again
    LoadScene(DrivingSceneBuildIndex);
}

void TrainingFinishTrigger::OnTriggerEnter(engine::Collider& other) {
    // A vehicle can bring several colliders into the volume. The first one deactivates this object
    // below, and this test keeps a later call from saving and logging the task again.
    if (!gameObject().activeInHierarchy()) return;
    if (!other.gameObject().GetComponentInParent<engine::VehicleController>()) return;
    if (auto* gameplay = engine::FindObjectOfType<TrainingSessionGameplay>()) gameplay->OnTaskFinished();
    gameObject().SetActive(false);
}

}  // namespace TutorialsSystem
