/*
 * Turns the career job list into the market's offers and their tiles. Enabling clears the old
 * tiles, rebuilds newJobs from the job list, then creates one tile per entry. The order matters:
 * InitializeJobs reads newJobs alone, and clearing after it would take away the new tiles too.
 */
#include "market/MarketUIManager.h"

#include <algorithm>

#include "core/PrefsStore.h"
#include "market/JobTileUI.h"
#include "market/JobtileUIGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

int MarketUIManager::FirstOpenJob(const std::vector<JobObject>& jobs) {
    if (jobs.empty()) return 0;
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (!Pluginss::PrefsStore::GetBoolOrDefault(JobsHolder::JobKey(static_cast<int>(i)), false))
            return static_cast<int>(i);
    // With every job delivered the last one is still returned, so the market keeps one offer
    // instead of going empty.
    return static_cast<int>(jobs.size()) - 1;
}

void MarketUIManager::BuildOffers() {
    static const std::vector<JobObject> none;
    const std::vector<JobObject>& jobs = jobsHolder ? jobsHolder->AllJobs : none;
    if (!jobsHolder) engine::Debug::LogError("MarketUIManager: no job list is assigned; the market is empty");
    const int first = FirstOpenJob(jobs);
    // With 25 jobs and the first open one at 18 this gives 7 offers; with 40 and 3, the 37 left
    // are cut to 10. An empty list gives 0.
    const int count = std::clamp(static_cast<int>(jobs.size()) - first, 0, MaxOffers);
    // Each entry starts from a fresh Job, so fields not filled below, such as cargoType and
    // weight, hold their defaults and not values from the previous enabling.
    newJobs.assign(static_cast<std::size_t>(count), {});
    for (int j = 0; j < count; ++j) {
        const JobObject& job = jobs[static_cast<std::size_t>(first + j)];
        MarketManager::Job& offer = newJobs[static_cast<std::size_t>(j)];
        offer.deliveryType = job.JobType;
        offer.totalEarnings = static_cast<float>(job.JobPrice);
        offer.origin = job.StartPointName;
        offer.destination = job.EndPointName;
        offer.Index = first + j;
        offer.distance = job.DistenceKM;
        offer.AREA_Start =
            static_cast<JobsManagerTypes::AREAS>(GetEnumIndexFromString<JobsManagerTypes::AREAS>(job.StartPointName));
        offer.AREA_End =
            static_cast<JobsManagerTypes::AREAS>(GetEnumIndexFromString<JobsManagerTypes::AREAS>(job.EndPointName));
    }
}

void MarketUIManager::InitializeJobs() {
    if (!jobsListParent || !jobTileUIPrefab) {
        engine::Debug::LogError("MarketUIManager: the tile template or the list is not assigned");
        return;
    }
    for (std::size_t j = 0; j < newJobs.size(); ++j) {
        engine::GameObject* copy = jobTileUIPrefab.Instantiate(jobsListParent.get());
        JobTileUI* tile = copy ? copy->GetComponent<JobTileUI>() : nullptr;
        if (!tile) {
            engine::Debug::LogError("MarketUIManager: the tile template has no JobTileUI");
            return;
        }
        tile->Initialized(newJobs[j], j + 1 == newJobs.size());
    }
}

void MarketUIManager::RemoveOldTiles() {
    if (!jobsListParent) return;
    if (auto* group = jobsListParent->gameObject().GetComponentInParent<JobtileUIGroup>()) group->ClearTiles();
    // Counting down keeps the remaining indexes valid whether a destroyed child leaves its parent
    // at once or at the end of the frame.
    for (int i = jobsListParent->childCount() - 1; i >= 0; --i) {
        engine::GameObject& old = jobsListParent->GetChild(i)->gameObject();
        old.SetActive(false);  // out of the layout now; destroyed at the end of the frame
        engine::Destroy(&old);
    }
}

void MarketUIManager::OnEnable() {
    RemoveOldTiles();
    BuildOffers();
    InitializeJobs();
}
