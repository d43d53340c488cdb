#pragma once
// JobsHolder: the career job list, in career order (the listing screens offer the first jobs not
// yet delivered). Each job's JobCompleted is refreshed from the store ("job{index}") whenever the
// component is enabled.
#include <string>
#include <vector>

#include "jobs/JobObject.h"
#include "platform/engine/Component.h"

class JobsHolder : public engine::Component {
public:
    std::vector<JobObject> AllJobs;

    // Refreshes every JobCompleted, then tells whether all are delivered (true for no jobs).
    bool AllTasksCompleted();
    // Sets every JobCompleted from its stored key; a damaged entry counts as not delivered.
    void RefreshCompleted();
    // The store key of a job's delivered flag: "job3".
    static std::string JobKey(int index);

protected:
    void OnEnable() override { RefreshCompleted(); }
};
