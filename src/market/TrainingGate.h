#pragma once
// Whether the player has finished training: every training task i is marked done under "job{i}",
// the key a training task shares with career job i. The one place the market asks.
#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"

namespace TrainingGate {

// The training tasks the game ships, tasks 0 to TaskCount - 1.
inline constexpr int TaskCount = 5;

inline bool AllTasksCompleted(int taskCount = TaskCount) {
    for (int i = 0; i < taskCount; ++i)
        if (!Pluginss::PrefsStore::GetBoolOrDefault(JobsHolder::JobKey(i), false)) return false;
    return true;
}

}  // namespace TrainingGate
