#pragma once
// TrainingSessionTasksList: the guided training tasks, in display order, read from the content
// file assets/training.json:
//
//   {"TasksList": [{"JobTitle": "Drive to the marker", "JobPrice": 0, "Currency": "Money",
//                   "DistenceKM": 0.3, "trailerType": "OpenBox", "jobTypeEnum": "Grocery"}]}
//
// A task's index is its position in the list. The file is read with the job list's rule: a file
// that does not parse, or a task that lacks a field or holds a value of the wrong kind, is
// refused as a whole with one line naming the file, the task and the field (a shortened list
// would shift every later task onto another task's saved key).
//
// Task i is done when the saved key "job{i}" holds true: the same key that marks career job i
// delivered, so finishing one counts for the other (saved games rely on this).
#include <string>
#include <string_view>
#include <vector>

#include "core/AssetsManagers.h"
#include "jobs/JobsManagerTypes.h"

namespace TutorialsSystem {

struct TrainingSessionTasksList {
    struct TrainingJobObject {
        std::string JobTitle;
        int JobPrice = 0;
        Pluginss::Assets Currency = Pluginss::Assets::Money;  // not read by training
        float DistenceKM = 0;
        JobsManagerTypes::TrailersTypes trailerType = JobsManagerTypes::TrailersTypes::ContainerLifter;
        JobsManagerTypes::JOBS jobTypeEnum = JobsManagerTypes::JOBS::Electronic_Components;  // not read by training
        int index = -1;  // position in the list; -1 means unnumbered

        // False when unnumbered; otherwise the saved "job{index}", false when absent.
        bool JobCompleted() const;
    };

    std::vector<TrainingJobObject> TasksList;

    // The content name of the tasks: assets/training.json.
    static constexpr const char* ResourceName = "training";

    // False with `error` set when the text is refused; the list is then left empty.
    static bool Parse(std::string_view text, std::string_view fileName, TrainingSessionTasksList& list,
                      std::string& error);
    static bool Load(const std::string& resourceName, TrainingSessionTasksList& list, std::string& error);

    // Whether every task is done (true for an empty list).
    bool AreAllTasksCompleted() const;
};

}  // namespace TutorialsSystem
