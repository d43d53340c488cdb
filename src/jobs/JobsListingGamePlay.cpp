/*
 * Lists the coming jobs as tiles and starts the first of them. ShowJobs remembers the first
 * undelivered job and its index, then builds the tiles; StartJob stores that index and loads the
 * driving scene, so ShowJobs has to run first. ShowJobs appends to both lists, so RemoveJobs
 * belongs between two showings.
 */
#include "jobs/JobsListingGamePlay.h"

#include "core/ExtensionsManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"
#include "shell/TextCase.h"

using Pluginss::ExtensionsManager;
using Pluginss::TextCase;

void JobsListingGamePlay::Start() {
    if (!jobsHolder) jobsHolder = engine::FindObjectOfType<JobsHolder>();
}

std::string JobsListingGamePlay::TileDetails(const JobObject& job) {
    return "FROM: <color=\"#4AB05F\"> " + job.StartPointName + "</color> - TO: <color=\"#4AB05F\"> " +
           job.EndPointName + "</color>";
}

void JobsListingGamePlay::ShowJobs() {
    if (!jobsHolder) {
        engine::Debug::LogError("JobsListingGamePlay: the scene has no JobsHolder; no jobs listed");
        return;
    }
    const auto& all = jobsHolder->AllJobs;
    const int count = static_cast<int>(all.size());
    // k ends as the index of the first undelivered job, or as count when all are delivered.
    int k = 0;
    while (k < count && all[static_cast<std::size_t>(k)].JobCompleted) ++k;
    // With every job delivered, CurrentJob and currentJobIndex keep their earlier values.
    if (k < count) {
        CurrentJob = all[static_cast<std::size_t>(k)];
        currentJobIndex = k;
    }
    // Keeps the loop inside the list: with 10 jobs, k at 8 and 5 tiles wanted, 2 remain; with all
    // delivered, 0. The lowered number stays in the member for later calls.
    if (k + TotalJobsList > count) TotalJobsList = count - k;

    for (int i = 0; i < TotalJobsList; ++i) {
        const JobObject& job = all[static_cast<std::size_t>(k + i)];
        engine::GameObject* tile = JobUITile.Instantiate(TilesParent.get());
        if (!tile) break;
        engine::Transform& t = tile->transform();
        // Only the first tile's job can be started (it is the one the button starts); the rest
        // are shown queued behind it, without a button, so no tile offers what it will not do.
        const bool queued = i > 0;
        if (engine::Transform* select = ExtensionsManager::FindChild(t, "SelectButton")) {
            // The listener code below finds the button by this new name, so both format strings
            // must stay the same.
            select->gameObject().name = engine::Format("SelectButton{0}", i);
            if (queued) select->gameObject().SetActive(false);
        }
        if (engine::Transform* badge = ExtensionsManager::FindChild(t, "LockBadge"))
            badge->gameObject().SetActive(queued);
        if (auto* icon = ExtensionsManager::GetChildComponent<engine::Image>(t, "Icon")) {
            // The enum's number is the index into icons, so that list must follow the order of
            // TrailersTypes. A type beyond its end gets an empty sprite.
            auto type = static_cast<std::size_t>(job.trailerType);
            icon->sprite = type < icons.size() ? icons[type] : engine::Sprite{};
        }
        if (auto* title = ExtensionsManager::GetChildComponent<engine::Text>(t, "TitleText"))
            title->text = TextCase::ToUpper(TextCase::Blanks(job.JobTitle));
        if (auto* details = ExtensionsManager::GetChildComponent<engine::Text>(t, "Details/DetailsText"))
            details->text = TileDetails(job);
        if (auto* button = queued ? nullptr
                                  : ExtensionsManager::GetChildComponent<engine::Button>(
                                        t, engine::Format("SelectButton{0}", i))) {
            // The listener holds a Ref, not a bare pointer, and tests it before calling StartJob.
            engine::Ref<JobsListingGamePlay> self(this);
            button->onClick.AddListener([self] {
                if (self) self->StartJob();
            });
        }
        jobsTilesList.emplace_back(tile);
        Jobslist.push_back(job);
    }
    if (JobsPanel) JobsPanel->SetActive(true);
}

void JobsListingGamePlay::RemoveJobs() {
    for (auto& tile : jobsTilesList)
        if (tile) engine::Destroy(tile.get());
    jobsTilesList.clear();
    Jobslist.clear();
}

void JobsListingGamePlay::StartJob() {
    engine::Debug::Log("Job Started " + TextCase::Blanks(CurrentJob.JobTitle));
    // Stored before the load is requested, so the index is in place when the driving scene starts.
    // It is written even when there is no LevelLoader.
    Pluginss::PrefsStore::SetInt(CurrentJobKey, currentJobIndex);
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(DrivingSceneBuildIndex);
    else
        engine::Debug::LogError("JobsListingGamePlay: no LevelLoader; the driving scene is not loaded");
}
