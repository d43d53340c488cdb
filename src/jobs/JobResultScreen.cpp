/*
 * Fills the result screen once per showing and leads on to the next scene. Enabling only clears a
 * flag; the first Update after it reads the job's name, the balance and the next job, so these
 * must be settled by then.
 */
#include "jobs/JobResultScreen.h"

#include "core/AssetsManagers.h"
#include "core/PrefsStore.h"
#include "jobs/JobsHolder.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"
#include "shell/TextCase.h"

int JobResultScreen::NextJobIndex(const JobsHolder& holder) {
    // List order decides: with delivered flags true, false, true the result is 1, and an empty
    // list gives -1.
    for (std::size_t i = 0; i < holder.AllJobs.size(); ++i)
        if (!holder.AllJobs[i].JobCompleted) return static_cast<int>(i);
    return -1;
}

void JobResultScreen::OnEnable() { filled = false; }

void JobResultScreen::Update() {
    if (filled) return;
    filled = true;
    Refresh();
}

void JobResultScreen::Refresh() {
    if (!jobsHolder) jobsHolder = engine::Ref<JobsHolder>(engine::FindObjectOfType<JobsHolder>());
    if (TitleText) TitleText->text = Pluginss::TextCase::Blanks(JobsManager::CurrentJob.JobTitle);
    if (BalanceText) BalanceText->text = engine::Format("{0}$", Pluginss::AssetsManagers::Get(Pluginss::Assets::Money));
    // A missing holder hides the button just as a fully delivered list does.
    if (NextJobButton) NextJobButton->SetActive(jobsHolder && NextJobIndex(*jobsHolder) >= 0);
}

void JobResultScreen::Load(int buildIndex) {
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(buildIndex);
    else
        engine::Debug::LogError(engine::Format("Job screen: no LevelLoader; scene {0} is not loaded", buildIndex));
}

void JobResultScreen::NextJob() {
    // The search runs again on the click, using the holder's JobCompleted flags as they stand
    // then.
    const int next = jobsHolder ? NextJobIndex(*jobsHolder) : -1;
    if (next < 0) return;  // every job delivered: the button is hidden
    // The index is stored before the load so that the driving scene starts with the new job.
    Pluginss::PrefsStore::SetInt(CurrentJobKey, next);
    Load(DrivingSceneBuildIndex);
}

// A failed job leaves "currentJob" as it was, so loading the scene again runs it again.
void JobResultScreen::Retry() { Load(DrivingSceneBuildIndex); }

void JobResultScreen::Menu() { Load(MenuSceneBuildIndex); }
