#include "driving/GamePlayManager.h"

#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/TrailerUnit.h"
#include "platform/vehicle/VehicleController.h"
#include "services/AdService.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

namespace {

void InterstitialIfLoaded() {
    AdService* ads = AdService::Instance();
    if (ads->InterstitialLoaded()) ads->ShowInterstitial();
}

void Stop(engine::Rigidbody* body) {
    if (!body) return;
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
}

// Held every frame, a body must keep its vertical speed: zeroing it too would cancel what the
// suspension does against gravity, and the truck would sink onto its chassis.
void Halt(engine::Rigidbody* body) {
    if (!body) return;
    const engine::Vector3 v = body->velocity();
    body->SetVelocity({0, v.y, 0});
}

}  // namespace

JobsManager* GamePlayManager::Jobs() {
    if (!jobs) jobs = engine::Ref<JobsManager>(engine::FindObjectOfType<JobsManager>());
    return jobs.get();
}

void GamePlayManager::Start() {
    AdService::Instance()->ShowBanner();
    InterstitialIfLoaded();
}

void GamePlayManager::Pause() {
    isPaused = true;
    StopRoutine(hold);  // one hold, however often the button is pressed
    hold = StartRoutine(Hold());
    AdService::Instance()->ShowBanner();
}

void GamePlayManager::Resume() {
    isPaused = false;
    AdService::Instance()->ShowBanner();
    InterstitialIfLoaded();
}

void GamePlayManager::ResetScene() {
    AdService::Instance()->ShowBanner();
    InterstitialIfLoaded();
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex());
}

void GamePlayManager::BackToMenu() {
    AdService::Instance()->HideBanner();
    InterstitialIfLoaded();
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(MenuSceneBuildIndex);
    else
        engine::Debug::LogError("GamePlayManager: no LevelLoader; the menu cannot be loaded");
}

void GamePlayManager::ShowInterstitialAd() { AdService::Instance()->ShowInterstitial(); }

void GamePlayManager::ResetVehicle() {
    engine::VehicleController* vehicle = engine::VehicleController::ActivePlayerVehicle();
    if (!vehicle) {
        engine::Debug::LogError("GamePlayManager: no player vehicle to reset");
        return;
    }
    engine::Transform& t = vehicle->transform();
    // The heading is the direction of the truck's nose on the ground; pitch and roll go.
    engine::Vector3 nose = t.forward();
    if (nose.x * nose.x + nose.z * nose.z < 1e-6f) nose = t.up() * -1.0f;  // standing on its nose or tail
    nose.y = 0;
    const engine::Quaternion upright = engine::Quaternion::LookRotation(nose.normalized(), engine::Vector3::up());
    t.SetPositionAndRotation(t.position() + engine::Vector3{0, ResetLift, 0}, upright);
    // Dropped with the spin it had while lying there, it would tip straight over again.
    Stop(vehicle->GetRigidbody());
}

void GamePlayManager::HoldStill() {
    JobsManager* runner = Jobs();
    engine::VehicleController* truck = runner ? runner->TruckController() : nullptr;
    if (truck) {
        Halt(truck->GetRigidbody());
        if (engine::TrailerUnit* coupled = truck->trailer()) Halt(coupled->GetRigidbody());
    }
    if (engine::TrailerUnit* trailer = runner ? runner->trailerController() : nullptr) Halt(trailer->GetRigidbody());
}

engine::Routine GamePlayManager::Hold() {
    while (isPaused) {
        HoldStill();
        co_await engine::NextFrame();
    }
}
