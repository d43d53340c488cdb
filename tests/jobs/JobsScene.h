#pragma once
// Test fixture: a piece of the driving scene on flat ground, wired the way the scene builder
// wires it: one truck of the first model, the job runner with the real trailer templates and
// marker, the coupling coordinator with its button, the job screens and the minimap. The ad
// network and analytics are the services' own, analytics captured in memory.
#include <string>
#include <vector>

#include "jobs/JobsHolder.h"
#include "jobs/JobsManager.h"
#include "jobs/TrailerController.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/physics/GroundPlane.h"
#include "platform/ui/UIFactory.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneTemplates.h"
#include "services/AdService.h"
#include "support/ServicesFixture.h"

namespace jobstest {

class JobsScene : public servicestest::ServicesFixture {
protected:
    void TearDown() override {
        JobsManager::CurrentJob = JobObject{};
        ServicesFixture::TearDown();
    }

    // A job along +z from the origin: the trailer at the origin, the truck 3 m ahead of its
    // kingpin, the drop-off `distance` metres further on.
    static JobObject StraightJob(float km, int price, float distance = 120.0f) {
        JobObject j;
        j.JobTitle = "Test_Haul";
        j.JobType = "Wood Logs";
        j.StartPointName = "Tardide";
        j.EndPointName = "Erstonia";
        j.JobPrice = price;
        j.DistenceKM = km;
        j.trailerType = JobsManager::TrailersTypes::Logs;
        j.jobTypeEnum = JobsManager::JOBS::Wood_Logs;
        const float truckZ = DrivingSceneTemplates::TrailerKingpin.z + 3.0f - DrivingSceneTemplates::TruckFifthWheel.z;
        j.StartPoint = {0, 0, truckZ};
        j.TruckRotationStart = {0, 0, 0, 1};
        j.TrailerPointStart = {0, 0, 0};
        j.TrailerRotationStart = {0, 0, 0, 1};
        j.TrailerPointEnd = j.EndPoint = {0, 0, truckZ + distance};
        j.TrailerRotationEnd = {0, 0, 0, 1};
        return j;
    }

    // The ad service, ready: its interstitial loaded and its banner loaded but hidden, so that a
    // test sees whether the job runner shows them.
    void ReadyAds() {
        ads = Create("Ads")->AddComponent<AdService>();
        ads->TestAds = true;
        ads->EnableBanner = true;
        ASSERT_TRUE(FramesUntil(
            [this] { return ads->InterstitialLoaded() && ads->bannerView() && ads->bannerView()->IsLoaded(); }));
        ads->HideBanner();
    }
    bool BannerShown() const { return ads->bannerView() && ads->bannerView()->IsVisible(); }
    bool InterstitialShown() const { return log->Count("Interstitial ad full screen content closed.") > 0; }

    // The runner and everything around it; the scene goes on at the next frame.
    void BuildRunner(std::vector<JobObject> jobs, bool autoAttach = false) {
        using engine::UIFactory;
        scene().BeginDefer();
        Create("Ground")->AddComponent<engine::GroundPlane>();
        engine::GameObject* truckObject = DrivingSceneTemplates::BuildTruck(scene(), 0);
        truckObject->transform().SetPosition({50, 0, -50});
        truckObject->GetComponent<engine::VehicleController>()->playerInput = false;  // the test drives
        truckObject->SetActive(false);
        truck = &truckObject->transform();

        engine::Canvas* canvas = UIFactory::CreateCanvas(scene(), "Canvas");
        engine::Transform& ui = canvas->transform();
        jobsUI = &UIFactory::CreateRect(ui, "JobsUI")->gameObject();
        inProgress = &UIFactory::CreatePanel(ui, "InProgress")->gameObject();
        detailsText = UIFactory::CreateText(inProgress->transform(), "DetailsText", "");
        inProgress->SetActive(false);
        engine::Button* attach = UIFactory::CreateButton(ui, "AttachButton", "Attach");
        button = &attach->gameObject();
        button->SetActive(false);
        completed = &UIFactory::CreatePanel(ui, "JobCompleted")->gameObject();
        details = UIFactory::CreateRect(completed->transform(), "Details");
        for (const char* name : {"A", "B", "C", "D", "E"}) labels.push_back(UIFactory::CreateText(*details, name, ""));
        completed->SetActive(false);
        failed = &UIFactory::CreatePanel(ui, "JobFailed")->gameObject();
        failed->SetActive(false);
        minimap = UIFactory::CreateRect(ui, "Minimap")->gameObject().AddComponent<engine::Minimap>();

        holder = Create("JobsHolder")->AddComponent<JobsHolder>();
        holder->AllJobs = std::move(jobs);
        manager = Create("JobsManager")->AddComponent<JobsManager>();
        manager->jobsHolder = engine::Ref<JobsHolder>(holder);
        manager->TrailerIcon = engine::Sprite::Triangle("TrailerIcon", engine::SpriteDirection::Up);
        manager->FinishPointIcon = engine::Sprite::Circle("FinishPointIcon");
        manager->inProgressUI = engine::Ref<engine::GameObject>(inProgress);
        for (auto type : engine::EnumValues<JobsManager::TrailersTypes>())
            manager->trailerPrefabs.push_back({DrivingSceneTemplates::TrailerPrefab(type), type});
        manager->TriggerPrefab = DrivingSceneTemplates::MarkerPrefab();
        manager->Truck = {engine::Ref<engine::Transform>(truck)};
        manager->DetailsText = engine::Ref<engine::Text>(detailsText);
        manager->JobCompltedScreen = engine::Ref<engine::GameObject>(completed);
        manager->DetailsTextsContainer = engine::Ref<engine::Transform>(details);
        manager->JobFailed = engine::Ref<engine::GameObject>(failed);
        manager->JobsUI = engine::Ref<engine::GameObject>(jobsUI);
        manager->minimap = engine::Ref<engine::Minimap>(minimap);
        manager->OnJobStarted.AddPersistentListener([this] { ++jobStarted; });
        manager->OnTrailerAttached.AddPersistentListener([this] { ++attachedCalls; });
        manager->OnJobTrailerDetached.AddPersistentListener([this] { ++detachedCalls; });

        coordinator = Create("TrailerController")->AddComponent<TrailerController>();
        coordinator->UIButton = engine::Ref<engine::GameObject>(button);
        coordinator->AutoAttach = autoAttach;
        attach->onClick.AddPersistentListener([c = engine::Ref<TrailerController>(coordinator)] {
            if (c) c->AttachDetach();
        });
        scene().EndDefer();
    }

    engine::VehicleController* Vehicle() const { return truck->gameObject().GetComponent<engine::VehicleController>(); }
    engine::TrailerUnit* Trailer() const { return manager->trailerController(); }
    engine::GameObject* Marker() const { return manager->lastCreatedTrigger.get(); }
    std::string ButtonLabel() const { return button->GetComponentInChildren<engine::Text>(true)->text; }
    int Count(const std::string& eventName) const {
        int n = 0;
        for (const auto& e : analytics->events) n += e.name == eventName;
        return n;
    }

    // Backs the truck (from the job's start pose) until the coupling is offered or coupled.
    bool BackUntil(const std::function<bool()>& done, float seconds = 15.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
            Vehicle()->SetInput(0, 0.4f, 0, false);
            Frames(1);
        }
        Vehicle()->SetInput(0, 0, 0, true);
        return done();
    }

    AdService* ads = nullptr;
    engine::Transform* truck = nullptr;
    engine::GameObject *jobsUI = nullptr, *inProgress = nullptr, *button = nullptr, *completed = nullptr,
                       *failed = nullptr;
    engine::Text* detailsText = nullptr;
    engine::RectTransform* details = nullptr;
    std::vector<engine::Text*> labels;
    engine::Minimap* minimap = nullptr;
    JobsHolder* holder = nullptr;
    JobsManager* manager = nullptr;
    TrailerController* coordinator = nullptr;
    int jobStarted = 0, attachedCalls = 0, detachedCalls = 0;
};

}  // namespace jobstest
