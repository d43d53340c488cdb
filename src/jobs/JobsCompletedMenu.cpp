/*
 * Builds one tile for each delivered job in Start; ShowJobs only reveals the panel and rebuilds
 * nothing. The holder's JobCompleted flags must therefore be up to date before Start runs. Tiles
 * are made in Jobslist order, so tile i shows Jobslist[i].
 */
#include "jobs/JobsCompletedMenu.h"

#include "core/ExtensionsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/ui/Text.h"
#include "shell/TextCase.h"

using Pluginss::ExtensionsManager;

std::string JobsCompletedMenu::TileDetails(const JobObject& job) {
    return engine::Format("DISTENCE:{0}KM  -  AMOUNT EARN:{1}", job.DistenceKM, job.JobPrice);
}

void JobsCompletedMenu::Start() {
    if (!jobsHolder) jobsHolder = engine::FindObjectOfType<JobsHolder>();
    if (!jobsHolder) {
        engine::Debug::LogError("JobsCompletedMenu: the scene has no JobsHolder; no delivered jobs listed");
        return;
    }
    Jobslist.clear();
    for (const JobObject& job : jobsHolder->AllJobs)
        if (job.JobCompleted) Jobslist.push_back(job);
    // The notice is only hidden here, never shown, so it has to be active in the scene beforehand.
    if (!Jobslist.empty() && NotAvailable) NotAvailable->SetActive(false);
    for (std::size_t i = 0; i < Jobslist.size(); ++i) {
        const JobObject& job = Jobslist[i];
        engine::GameObject* tile = JobUITile.Instantiate(TilesParent.get());
        if (!tile) break;
        engine::Transform& t = tile->transform();
        if (engine::Transform* select = ExtensionsManager::FindChild(t, "SelectButton")) {
            // The number is the place among delivered jobs, not the index in AllJobs: with jobs 0
            // and 2 delivered, job 2 gets SelectButton1.
            select->gameObject().name = engine::Format("SelectButton{0}", i);
            select->gameObject().SetActive(false);
        }
        if (auto* title = ExtensionsManager::GetChildComponent<engine::Text>(t, "TitleText"))
            title->text = Pluginss::TextCase::Blanks(job.JobTitle);
        if (auto* details = ExtensionsManager::GetChildComponent<engine::Text>(t, "DetailsText"))
            details->text = TileDetails(job);
        jobsTilesList.emplace_back(tile);
    }
}

void JobsCompletedMenu::ShowJobs() {
    if (JobsPanel) JobsPanel->SetActive(true);
}
