/*
 * Reads the training tasks from JSON text and answers from the saved values which of them are
 * done. Load finds and reads the resource and hands its text to Parse, which checks it and numbers
 * the tasks. Those numbers select the saved keys, so completion can be asked only of a list that
 * Parse has filled.
 */
#include "tutorials/TrainingSessionTasksList.h"

#include "core/PrefsStore.h"
#include "jobs/ContentFields.h"
#include "jobs/JobsFile.h"
#include "jobs/JobsHolder.h"
#include "platform/engine/Resources.h"

namespace TutorialsSystem {

using namespace ContentFields;

bool TrainingSessionTasksList::TrainingJobObject::JobCompleted() const {
    // An unnumbered task has no saved key of its own, so it must not reach JobKey.
    if (index == -1) return false;
    return Pluginss::PrefsStore::GetBoolOrDefault(JobsHolder::JobKey(index), false);
}

bool TrainingSessionTasksList::AreAllTasksCompleted() const {
    for (const TrainingJobObject& task : TasksList)
        if (!task.JobCompleted()) return false;
    return true;
}

// Tasks are gathered in a local vector and moved into the list after the last one has passed. If
// task 2 of 5 is bad, tasks 0 and 1 are dropped as well and the list stays empty.
bool TrainingSessionTasksList::Parse(std::string_view text, std::string_view fileName, TrainingSessionTasksList& list,
                                     std::string& error) {
    list.TasksList.clear();
    const std::string file(fileName);
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        error = file + ": not valid JSON at byte " + std::to_string(e.byte);
        return false;
    }
    if (!root.is_object() || !root.contains("TasksList")) {
        error = file + ": no \"TasksList\" list";
        return false;
    }
    const json& tasks = root["TasksList"];
    if (!tasks.is_array()) {
        error = file + ": \"TasksList\" must be a list";
        return false;
    }
    std::vector<TrainingJobObject> read;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const std::string where = file + ": task " + std::to_string(i);
        const json& task = tasks[i];
        if (!task.is_object()) {
            error = where + ": must be an object";
            return false;
        }
        try {
            TrainingJobObject o;
            o.JobTitle = Text(task, "JobTitle");
            o.JobPrice = WholeNumber(task, "JobPrice", 0, JobsFile::MaxPrice);
            o.Currency = EnumValue<Pluginss::Assets>(task, "Currency");
            o.DistenceKM = NumberIn(Field(task, "DistenceKM"), "DistenceKM", 0, JobsFile::MaxDistanceKm);
            o.trailerType = EnumValue<JobsManagerTypes::TrailersTypes>(task, "trailerType");
            o.jobTypeEnum = EnumValue<JobsManagerTypes::JOBS>(task, "jobTypeEnum");
            // Numbering follows the file position, so inserting a task at the front moves the old
            // task 0 from key "job0" to "job1".
            o.index = static_cast<int>(i);
            read.push_back(std::move(o));
        } catch (const FieldError& e) {
            error = where + ": field \"" + e.field + "\" " + e.problem;
            return false;
        }
    }
    list.TasksList = std::move(read);
    return true;
}

bool TrainingSessionTasksList::Load(const std::string& resourceName, TrainingSessionTasksList& list,
                                    std::string& error) {
    list.TasksList.clear();
    std::string path = engine::Resources::PathOf(resourceName);
    std::optional<std::string> text = path.empty() ? std::nullopt : engine::Resources::LoadText(resourceName);
    if (!text) {
        // An unresolved name has no path to report, so the message builds the place where the file
        // was expected.
        error = (path.empty() ? engine::Resources::AssetsDirectory() + "/" + resourceName + ".json" : path) +
                ": cannot be read";
        return false;
    }
    return Parse(*text, path, list, error);
}

}  // namespace TutorialsSystem
