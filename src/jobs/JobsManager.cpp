/*
 * Start reads the stored job index and either sets up that job or falls back to free driving. From
 * then on events drive the job: a coupling reaches OnTrailer, which starts the job once and moves
 * the marker to the destination, and the arrival event reaches Arrived, which pays out or shows
 * the failure screen depending on TrailerAttached. The truck is looked up from the stored
 * selection at each use, while the trailer and the marker are kept as references from the moment
 * they are spawned.
 */
#include "jobs/JobsManager.h"

#include "core/AssetsManagers.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "core/SaveNotice.h"
#include "core/StatsManager.h"
#include "jobs/JobsHolder.h"
#include "jobs/TriggerFader.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "services/AdService.h"
#include "services/AnalyticsLog.h"
#include "shell/SceneHandOff.h"

using Pluginss::PrefsStore;

int JobsManager::ct() const { return PrefsStore::GetInt(Pluginss::PrefKeysManager::CURRENT_CAR_KEY, 0); }

engine::Transform* JobsManager::SelectedTruck() const {
    const int index = ct();
    // The sign is tested before the cast, since -1 as a size_t would be a huge number. The last
    // test catches an empty slot in the array.
    if (index >= 0 && static_cast<std::size_t>(index) < Truck.size() && Truck[static_cast<std::size_t>(index)])
        return Truck[static_cast<std::size_t>(index)].get();
    // A damaged or stale selection must not take the scene down: drive the first truck.
    if (Truck.empty() || !Truck.front()) return nullptr;
    // With three trucks in the scene and a stored index of 7, this logs the 7 and returns
    // Truck[0].
    engine::Debug::LogError(engine::Format("Selected truck {0} is not in the scene; using truck 0", index));
    return Truck.front().get();
}

engine::VehicleController* JobsManager::TruckController() const {
    engine::Transform* truck = SelectedTruck();
    return truck ? truck->gameObject().GetComponentInChildren<engine::VehicleController>(true) : nullptr;
}

engine::TrailerUnit* JobsManager::trailerController() const {
    return Trailer ? Trailer->gameObject().GetComponentInChildren<engine::TrailerUnit>(true) : nullptr;
}

const engine::Prefab* JobsManager::CurrentTrailerPrefab() const {
    for (const TrailerPrefab& entry : trailerPrefabs)
        if (entry.TrailerType == CurrentJob.trailerType) return &entry.Prefab;
    return nullptr;
}

engine::Minimap* JobsManager::Map() {
    // The search result is kept, so the scene is searched again only while no minimap has been
    // found.
    if (!minimap) minimap = engine::Ref<engine::Minimap>(engine::FindObjectOfType<engine::Minimap>(true));
    return minimap.get();
}

void JobsManager::OnEnable() {
    // The tokens are kept because OnDisable needs them to remove exactly these two listeners.
    attachedToken = OnTrailerAttached.AddListener([this] { OnTrailer(true); });
    detachedToken = OnJobTrailerDetached.AddListener([this] { OnTrailer(false); });
}

void JobsManager::OnDisable() {
    OnTrailerAttached.RemoveListener(attachedToken);
    OnJobTrailerDetached.RemoveListener(detachedToken);
}

void JobsManager::StartFreeDriving() {
    // Set first, so that a coupling from here on stops early in OnTrailer and starts no career
    // job.
    FreeDriving = true;
    Invoke([this] { StopTruck(); }, 1.0f);
    engine::Transform* truck = SelectedTruck();
    if (truck) truck->gameObject().SetActive(true);
    if (engine::Minimap* map = Map()) map->SetTarget(truck);
    // Raised last, when the flag is set, the truck is active and the map has its target, so
    // listeners find the scene ready.
    OnFreeDrivingStarted.Invoke();
}

void JobsManager::Start() {
    const int index = PrefsStore::GetInt(CurrentJobKey, -1);
    // Without a holder the count is 0, so any stored index of 0 or more ends in the out-of-range
    // branch below instead of reading a missing list.
    const std::size_t jobCount = jobsHolder ? jobsHolder->AllJobs.size() : 0;
    // CurrentJob is static, so when this test fails it keeps the job from an earlier scene; both
    // free driving branches return before using it.
    if (index >= 0 && static_cast<std::size_t>(index) < jobCount)
        CurrentJob = jobsHolder->AllJobs[static_cast<std::size_t>(index)];
    engine::Debug::Log(engine::Format("Current job is = {0}", index));

    if (index < 0) {
        StartFreeDriving();
        return;
    }
    if (static_cast<std::size_t>(index) >= jobCount) {
        // Only the menus write the key; a stale or damaged one must not stop the player driving.
        engine::Debug::LogError(
            engine::Format("Job {0} is not in the job list ({1} jobs); starting free driving", index, jobCount));
        StartFreeDriving();
        return;
    }

    if (!CurrentJob.JobCompleted && JobsUI) JobsUI->SetActive(false);

    // A missing template does not end the job setup: Trailer stays unset, and the map code below
    // tests for that.
    if (const engine::Prefab* trailerPrefab = CurrentTrailerPrefab()) {
        engine::GameObject* trailer =
            trailerPrefab->Instantiate(CurrentJob.TrailerPointStart, CurrentJob.TrailerRotationStart);
        Trailer = engine::Ref<engine::Transform>(&trailer->transform());
    } else {
        engine::Debug::LogError("No trailer template for the trailer type " + engine::EnumName(CurrentJob.trailerType));
    }
    if (TriggerPrefab) {
        engine::GameObject* marker =
            TriggerPrefab.Instantiate(CurrentJob.TrailerPointStart, CurrentJob.TrailerRotationStart);
        // Remembered so that OnTrailer can destroy this marker at the first coupling.
        lastCreatedTrigger = engine::Ref<engine::GameObject>(marker);
        // The pick-up marker only shows where the trailer stands; it never reports arrival.
        if (TriggerFader* fader = marker->GetComponentInChildren<TriggerFader>(true)) fader->CheckForTrigger = false;
    }

    if (DetailsText) DetailsText->text = CurrentJob.JobTitle;

    engine::Transform* truck = SelectedTruck();
    if (truck) {
        // Moved before it is activated, so the truck first appears at the job's start point.
        truck->SetPositionAndRotation(CurrentJob.StartPoint, CurrentJob.TruckRotationStart);
        truck->gameObject().SetActive(true);
    }
    Invoke([this] { StopTruck(); }, 1.0f);

    if (engine::Minimap* map = Map()) {
        // The map follows the player's truck; the job's two icons go on it.
        map->SetTarget(truck);
        if (Trailer) map->AddItem(Trailer.get(), TrailerIcon, IconSize, engine::Color::white());
        // Needs no check, unlike the trailer's icon: the destination is a position in the job, not
        // an object that may not have been spawned.
        map->AddItem(CurrentJob.EndPoint, FinishPointIcon, IconSize, engine::Color::white());
    }

    if (inProgressUI) inProgressUI->SetActive(true);
    // Registered only once a career job is set up; both free driving paths return earlier, so an
    // arrival event there books nothing.
    arrivalToken = OnArrivedAtEndPoint.AddListener([this] {
        engine::Debug::Log("Arrived");
        Arrived();
    });

    AdService::Instance()->ShowBanner();
    AnalyticsLog::LogEvent(AnalyticsEvents::LevelStart, std::to_string(index));
}

void JobsManager::StopTruck() {
    engine::VehicleController* vehicle = TruckController();
    if (!vehicle) return;
    // Clears the velocity once and does not hold the truck, which can drive off again.
    if (engine::Rigidbody* body = vehicle->GetRigidbody()) body->SetVelocity(engine::Vector3::zero());
}

void JobsManager::RepairTruck() {
    if (engine::VehicleController* vehicle = TruckController()) vehicle->Repair();
}

std::array<std::string, 5> JobsManager::DetailTexts(const JobObject& job, const std::string& cargo) {
    return {
        cargo + " Delivery",
        job.StartPointName,
        job.EndPointName,
        engine::FormatGeneral(job.DistenceKM) + "KM",
        std::to_string(job.JobPrice) + "$",
    };
}

void JobsManager::SetJobDetails() {
    if (!DetailsTextsContainer) return;
    // The cargo name goes in as the job stores it, while the menu passes it through
    // TextCase::Blanks first.
    const auto details = DetailTexts(CurrentJob, CurrentJob.JobType);
    std::vector<engine::Text*> labels =
        DetailsTextsContainer->gameObject().GetComponentsInChildren<engine::Text>(false);
    if (labels.size() < std::size(details))
        engine::Debug::LogError(engine::Format("The job details need 5 labels; the container has {0}", labels.size()));
    // Stops at the shorter of the two: three labels get the cargo, start and end texts, and a
    // sixth label would keep its own text.
    for (std::size_t i = 0; i < labels.size() && i < std::size(details); ++i) labels[i]->text = details[i];
}

void JobsManager::OnTrailer(bool attached) {
    // Recorded before the free driving check, so the flag follows the coupling in both modes.
    TrailerAttached = attached;
    if (FreeDriving) return;  // a mission's trailer: no career job to start
    // JobStarted makes this a one-time step. Coupling, uncoupling and coupling again raises
    // OnJobStarted once and swaps the marker once, while TrailerAttached ends up true.
    if (attached && !JobStarted) {
        JobStarted = true;
        OnJobStarted.Invoke();
        if (lastCreatedTrigger) engine::Destroy(lastCreatedTrigger.get());
        if (TriggerPrefab) {
            // CheckForTrigger is left as the template has it, unlike on the pick-up marker, where
            // Start turns it off.
            engine::GameObject* marker =
                TriggerPrefab.Instantiate(CurrentJob.TrailerPointEnd, CurrentJob.TrailerRotationEnd);
            lastCreatedTrigger = engine::Ref<engine::GameObject>(marker);
        }
    }
    if (!attached) engine::Debug::Log("Trailer Detached");
}

void JobsManager::Arrived() {
    const bool delivered = TrailerAttached;
    StopTruck();
    if (delivered) {
        SetJobDetails();
        if (inProgressUI) inProgressUI->SetActive(false);
        if (JobCompltedScreen) JobCompltedScreen->SetActive(true);

        // The mark, the current job, the pay and the points are saved together or not at all.
        PrefsStore::WriteScope save;
        // Read before the next line overwrites it, since the steps below still need it. With 4
        // stored, the key becomes -1, job 4 is marked in memory and under JobKey(4), and the
        // analytics event carries "4".
        const int index = PrefsStore::GetInt(CurrentJobKey, -1);
        PrefsStore::SetInt(CurrentJobKey, -1);  // the next load of the scene is free driving
        // Updates the loaded list as well as the store, so code reading AllJobs in this scene sees
        // the delivery without a reload.
        if (jobsHolder && index >= 0 && static_cast<std::size_t>(index) < jobsHolder->AllJobs.size())
            jobsHolder->AllJobs[static_cast<std::size_t>(index)].JobCompleted = true;
        if (index >= 0)
            PrefsStore::SetBool(JobsHolder::JobKey(index), true);
        else
            engine::Debug::LogError("Delivered a job, but no current job is stored");

        Pluginss::AssetsManagers::Add(CurrentJob.Currency, CurrentJob.JobPrice);
        // The product in 32-bit float, then to the nearest whole number, halves to even.
        const float points = CurrentJob.DistenceKM * 5.0f;
        // 12.5 km gives 62.5, which becomes 62 points; 13.5 km gives 67.5, which becomes 68.
        Pluginss::StatsManager::AddPoints(engine::RoundToInt(points));
        // The completed screen is already showing by now, so the notice for a failed save has it
        // to appear on.
        if (!save.Commit()) Pluginss::SaveNotice::Show(JobCompltedScreen.get());

        AnalyticsLog::LogEvent(AnalyticsEvents::LevelCompleted, std::to_string(index));
        StopTruck();
    } else if (JobFailed) {
        // Nothing is written on this path: the stored index stays, so loading the scene again sets
        // up the same job.
        JobFailed->SetActive(true);
    }
    AdService::Instance()->ShowInterstitial();
}
