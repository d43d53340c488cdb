/*
 * Runs a coroutine that keeps drawing a job from the holder's list, and hands the one on show to
 * the driving scene. Each draw sets headlineIndex and CurrentJob together, before the next wait,
 * so OpenJob can take both as one pair. StartJob stores only what OpenJob recorded, so OpenJob has
 * to come first for a job to be run.
 */
#include "jobs/JobsListingMenu.h"

#include "core/PrefsStore.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"
#include "shell/TextCase.h"

void JobsListingMenu::Start() {
    if (!jobsHolder) jobsHolder = engine::FindObjectOfType<JobsHolder>();
    if (StartOnEnable) StartHeadlines();
}

void JobsListingMenu::StartHeadlines() {
    // An empty list would leave GetHeadline with no valid index to read.
    if (!jobsHolder || jobsHolder->AllJobs.empty()) {
        engine::Debug::LogWarning("JobsListingMenu: no career jobs to show; the headline stays empty");
        return;
    }
    rotations.push_back(StartRoutine(Rotate()));
}

void JobsListingMenu::StopHeadlines() {
    for (auto handle : rotations) StopRoutine(handle);
    rotations.clear();
}

JobObject JobsListingMenu::GetHeadline() {
    OnNewJobsListed.Invoke();
    const auto& all = jobsHolder->AllJobs;
    // The upper bound is excluded: 10 jobs give indexes 0 to 9.
    headlineIndex = engine::Random::Range(0, static_cast<int>(all.size()));
    return all[static_cast<std::size_t>(headlineIndex)];
}

engine::Routine JobsListingMenu::Rotate() {
    while (true) {
        // The holder may be gone or emptied while the rotation waits.
        if (!jobsHolder || jobsHolder->AllJobs.empty()) co_return;
        // GetHeadline keeps headlineIndex on the job it returns.
        JobObject pick = GetHeadline();
        // Compares cargo, not the job itself: after a Shoes headline, another Shoes job is drawn
        // again once, and a second Shoes would be shown.
        if (hasCurrentJob && pick.JobType == CurrentJob.JobType)
            pick = GetHeadline();  // one more try; the second pick stands
        CurrentJob = pick;
        hasCurrentJob = true;
        if (text) text->text = CurrentJob.JobTitle;
        co_await engine::Wait(Delay);
    }
}

void JobsListingMenu::OpenJob() {
    if (!hasCurrentJob) {
        engine::Debug::LogWarning("JobsListingMenu: OpenJob before any headline; nothing to open");
        return;
    }
    JobsManager::CurrentJob = CurrentJob;
    // Freezes the index, because the rotation goes on and moves headlineIndex while the player
    // reads the details.
    lastIndex = headlineIndex;
    if (!DetailsTextsContainer) return;
    std::vector<engine::Text*> labels;
    // The search also returns a label on the container itself; skipping it keeps the first value
    // on the first child label.
    for (engine::Text* label : DetailsTextsContainer->GetComponentsInChildren<engine::Text>(false))
        if (&label->gameObject() != DetailsTextsContainer.get()) labels.push_back(label);
    const auto values = JobsManager::DetailTexts(CurrentJob, Pluginss::TextCase::Blanks(CurrentJob.JobType));
    for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i) labels[i]->text = values[i];
}

void JobsListingMenu::StartJob() {
    engine::Debug::Log("Current job index = " + std::to_string(lastIndex));
    // Stored before the load, because JobsManager reads this key when the driving scene starts.
    Pluginss::PrefsStore::SetInt(CurrentJobKey, lastIndex);
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(DrivingSceneBuildIndex);
    else
        engine::Debug::LogError("JobsListingMenu: no LevelLoader; the driving scene is not loaded");
}
