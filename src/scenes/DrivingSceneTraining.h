#pragma once
// The driving scene's training drives. When the menu's training screen asked for one
// (TrainingSession::TrainingDriveRequested), the scene runs the saved training task instead of a
// career job or free driving: the job runner stays idle, TrainingSessionGameplay places truck,
// trailer and finish marker at the task's points, a task panel names the task and a finish
// panel offers the menu or a replay. The coupling task also gets a short tutorial: "back up
// slowly" until the coupling points touch (an activator on the trailer's coupling point), then
// "press Attach" on the highlighted button.
//
// The task points lie on the map's roads, one container child per task (start, finish), worked
// out from TrainingPoses.
#include <vector>

#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Math.h"

namespace engine {
class Scene;
}

struct TrainingPose {
    engine::Vector3 position;
    engine::Quaternion rotation;
};

struct TrainingTaskPoses {
    TrainingPose start, finish;
    // The way from start to finish along the roads (start and finish included), for the
    // autopilot and the tests; a task that ends behind its start lists just the two.
    std::vector<engine::Vector3> way;
    bool reverseFinish = false;  // the finish lies behind the start: the rig backs into it
};

// The start and finish of every shipped task, in task order.
const std::vector<TrainingTaskPoses>& TrainingPoses();

// The trailer stands this far behind the truck's origin, as a career job's does: clear of the
// truck, its kingpin a short reverse away.
constexpr float TrainingTrailerBehind = 10.5f;

constexpr int CouplingTutorialID = 1302;
constexpr int CouplingTaskIndex = 1;

// Adds the training drive to the built driving scene when one was asked for; nothing otherwise.
void AddTrainingDrive(engine::Scene& scene);
