#pragma once
// GamePlayManager: the driving scene's control actions, called from its buttons: pause and
// resume, restart the scene, put the truck back on its wheels, back to the menu. Each action
// also decides when the banner and the interstitial appear.
//
// Running <-> Paused. Pausing does not stop game time: while paused, the selected truck and its
// trailer are held still every frame (a throttle held during the pause cannot creep them).
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class JobsManager;

class GamePlayManager : public engine::Component {
public:
    static constexpr float ResetLift = 3.0f;

    // The scene's job runner; found in the scene when not set.
    engine::Ref<JobsManager> jobs;

    bool isPaused = false;

    void Pause();
    void Resume();
    void ResetScene();
    void ResetVehicle();
    void BackToMenu();
    void ShowInterstitialAd();

protected:
    void Start() override;

private:
    JobsManager* Jobs();
    void HoldStill();
    engine::Routine Hold();
    engine::RoutineHandle hold;
};
