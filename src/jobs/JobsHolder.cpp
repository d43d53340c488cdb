/*
 * Copies the stored delivered flags into the job list, keyed by list index, so reordering AllJobs
 * would move the flags onto other jobs.
 */
#include "jobs/JobsHolder.h"

#include "core/PrefsStore.h"
#include "platform/engine/Format.h"

std::string JobsHolder::JobKey(int index) { return engine::Format("job{0}", index); }

void JobsHolder::RefreshCompleted() {
    for (std::size_t i = 0; i < AllJobs.size(); ++i)
        AllJobs[i].JobCompleted = Pluginss::PrefsStore::GetBoolOrDefault(JobKey(static_cast<int>(i)), false);
}

bool JobsHolder::AllTasksCompleted() {
    RefreshCompleted();
    for (const JobObject& job : AllJobs)
        if (!job.JobCompleted) return false;
    return true;
}
