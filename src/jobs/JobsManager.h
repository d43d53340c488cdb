#pragma once
// JobsManager: runs the career job chosen before the driving scene loaded ("currentJob"), or
// free driving when there is none. It places the selected truck at the job's start, spawns the
// trailer and a pulsing pick-up marker, swaps the marker for an arrival marker at the first
// coupling, and on arrival books the delivery into the ledger (or shows the failure screen when
// the trailer is not coupled).
//
// Per scene load: free driving, or Waiting for trailer → Hauling (first coupling) → Delivered
// or Failed. Uncoupling and coupling again while hauling only flip TrailerAttached.
#include <array>
#include <string>
#include <vector>

#include "jobs/JobObject.h"
#include "jobs/JobsManagerTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
class Minimap;
class Text;
class TrailerUnit;
class Transform;
class VehicleController;
}  // namespace engine
class JobsHolder;

class JobsManager : public engine::Component, public JobsManagerTypes {
public:
    // ---- settings ----
    engine::Ref<JobsHolder> jobsHolder;
    engine::Sprite TrailerIcon;
    engine::Sprite FinishPointIcon;
    engine::Ref<engine::GameObject> inProgressUI;
    std::vector<TrailerPrefab> trailerPrefabs;
    engine::Prefab TriggerPrefab;                       // a TriggerFader on itself or a child, and a trigger volume
    std::vector<engine::Ref<engine::Transform>> Truck;  // one per truck model, indexed like the garage's list
    engine::Ref<engine::Text> DetailsText;
    engine::Ref<engine::GameObject> JobCompltedScreen;
    engine::Ref<engine::Transform> DetailsTextsContainer;  // at least five text labels
    engine::Ref<engine::GameObject> JobFailed;
    engine::Ref<engine::GameObject> JobsUI;
    engine::Ref<engine::Minimap> minimap;  // the scene's minimap when not set

    engine::EventList<> OnJobStarted;
    engine::EventList<> OnArrivedAtEndPoint;
    engine::EventList<> OnJobTrailerDetached;
    engine::EventList<> OnTrailerAttached;
    // Raised when the scene turns out to be free driving (the missions start from it).
    engine::EventList<> OnFreeDrivingStarted;

    // ---- run time ----
    engine::Ref<engine::Transform> Trailer;
    engine::Ref<engine::GameObject> lastCreatedTrigger;
    bool JobStarted = false;
    bool TrailerAttached = false;
    bool FreeDriving = false;  // no career job runs: couplings are the missions' business
    // The job being run or last opened; survives scene changes.
    static inline JobObject CurrentJob;

    static constexpr float IconSize = 30.0f;

    // The selected truck's index: the stored CURRENT_CAR_KEY, read afresh.
    int ct() const;
    // The selected truck's vehicle; null when the truck array has no such entry.
    engine::VehicleController* TruckController() const;
    // Truck[ct], or Truck[0] with an error line when the stored index has no truck.
    engine::Transform* SelectedTruck() const;
    engine::TrailerUnit* trailerController() const;
    // The template of the first trailerPrefabs entry of CurrentJob's trailer type; null if none.
    const engine::Prefab* CurrentTrailerPrefab() const;

    // A job's five detail texts, in label order: `cargo` + " Delivery", the start and end city,
    // the distance ("12.5KM") and the price ("500$"). The caller gives the cargo name as its
    // screen shows it.
    static std::array<std::string, 5> DetailTexts(const JobObject& job, const std::string& cargo);

    void StopTruck();
    void RepairTruck();
    void SetJobDetails();
    void Arrived();
    void OnTrailer(bool attached);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::Minimap* Map();
    void StartFreeDriving();

    engine::ListenerToken attachedToken = 0;
    engine::ListenerToken detachedToken = 0;
    engine::ListenerToken arrivalToken = 0;
};
