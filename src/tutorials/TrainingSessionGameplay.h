#pragma once
// TrainingSessionGameplay: one training task in the driving scene. When it is created it places
// the selected truck at the task's start pose, drops the task's trailer behind it, puts the finish
// trigger at the task's finish pose, marks truck and finish on the minimap, points the truck's
// direction arrow at the finish and shows the task panel. Once every task is done it raises
// OnAllTasksCompleted instead and sets nothing up.
//
// Per drive: set up → driving (task panel closed) → finished (finish panel, trigger gone, arrow
// hidden) → main menu or a replay of the same task (the driving scene loaded again).
#include <vector>

#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"
#include "tutorials/TrainingSessionTasksList.h"

namespace engine {
class Button;
class GameObject;
class Minimap;
class Text;
class Transform;
}  // namespace engine

namespace TutorialsSystem {

class TrainingSessionGameplay : public engine::Component {
public:
    TrainingSessionTasksList tasksList;
    engine::Ref<engine::GameObject> taskUI;
    engine::Ref<engine::Text> taskInfoText;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::GameObject> finishUI;
    engine::Ref<engine::Button> mainMenuButton;
    engine::Ref<engine::Button> restartButton;
    std::vector<JobsManagerTypes::TrailerPrefab> Trailers;
    std::vector<engine::Ref<engine::GameObject>> Trucks;  // in the garage's truck order
    engine::EventList<> OnAllTasksCompleted;
    engine::Prefab FinishTriggerPrefab;  // a trigger volume and a TrainingFinishTrigger
    // One child per task, in task order; in each, child 0 is the start pose, child 1 the finish.
    engine::Ref<engine::Transform> PointsContainer;
    engine::Sprite TrailerIcon;
    engine::Sprite FinishPointIcon;
    engine::Ref<engine::Minimap> minimap;  // the scene's minimap when not set

    // Where the trailer is dropped, from the truck's origin: this far up, then this far back
    // along the trailer's forward axis. The scene sets the distance from its rigs' coupling
    // points, so the trailer stands clear of the truck with its kingpin a short reverse away.
    float TrailerSpawnUp = 2.0f;
    float TrailerSpawnBehind = 3.5f;

    void OnTaskFinished();

    int currentTask() const { return currentTaskIndex; }
    engine::Transform* Trailer() const { return trailer.get(); }
    engine::Transform* FinishPoint() const { return finishPoint.get(); }
    // The selected truck: Trucks[saved CURRENT_CAR_KEY], or Trucks[0] with an error line when the
    // saved index names no truck; null for an empty list.
    engine::GameObject* SelectedTruck() const;

protected:
    void Awake() override;

private:
    bool AreAllTasksCompleted() const { return tasksList.AreAllTasksCompleted(); }
    void ActivateCurrentTruck();
    void ShowTaskUI();
    void ShowFinishUI();
    void RestartCurrentTask();
    engine::Minimap* Map() const;

    int currentTaskIndex = 0;
    engine::Ref<engine::Transform> trailer;
    engine::Ref<engine::Transform> finishPoint;
};

// The finish point of a training task: a vehicle driving into its trigger volume finishes the
// task, once (the trigger's object is then deactivated). Whether the trailer is coupled plays no
// part.
class TrainingFinishTrigger : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace TutorialsSystem
