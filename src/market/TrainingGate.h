#pragma once
// Whether the player has finished training, as the menu's training screen counts it: with a
// TrainingSession in the loaded scenes, whether every one of its tasks is done (task i is marked
// done under "job{i}", the key it shares with career job i); without one, there is no training
// to finish first. The one place the market asks.
#include "platform/engine/Engine.h"
#include "tutorials/TrainingSession.h"

namespace TrainingGate {

inline bool AllTasksCompleted() {
    auto* training = engine::FindObjectOfType<TutorialsSystem::TrainingSession>();
    return !training || training->AreAllTasksCompleted();
}

}  // namespace TrainingGate
