#pragma once
// What the driving-scene benches share: a fresh game with the autopilot on a career job, its scene
// loaded, and the job driven on for a while.
#include <functional>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/BuildList.h"

namespace jobbench {

constexpr float kStep = 1.0f / 60.0f;

// A fresh game on `store` with the autopilot on `plan`, its first scene loaded; `beforeFirstFrame`
// may set the scene up before its first frame runs. Null when the plan cannot be played.
inline std::unique_ptr<Autopilot> BeginJob(std::unique_ptr<engine::PreferenceStore> store,
                                           const std::function<void()>& beforeFirstFrame = {},
                                           const std::string& plan = "job:3") {
    engine::Debug::SetEchoToStderr(false);
    engine::PlayerPrefs::SetStore(std::move(store));
    engine::SceneManager::ClearBuild();
    RegisterScenes();
    engine::Engine& e = engine::Engine::Get();
    e.Reset();
    std::string error;
    std::unique_ptr<Autopilot> pilot = Autopilot::FromPlan(plan, error);
    if (!pilot) return nullptr;
    engine::SceneManager::LoadScene(pilot->Begin());
    if (beforeFirstFrame) beforeFirstFrame();
    e.Frame(kStep);
    return pilot;
}

// Drives on for up to `frames` frames (less if the plan ends); `afterFrame` runs after each.
inline void Drive(Autopilot& pilot, int frames, const std::function<void()>& afterFrame = {}) {
    engine::Engine& e = engine::Engine::Get();
    for (int i = 0; i < frames && !pilot.Finished(); ++i) {
        pilot.BeforeFrame();
        e.Frame(kStep);
        if (afterFrame) afterFrame();
    }
}

}  // namespace jobbench
