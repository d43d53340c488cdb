// The driving scene's frame during a job with every HUD component live (radar with the cities,
// the trailer and the marker, the arrow and the 3D pointer, the route, speedometer, fuel watch,
// condition, odometer on the real SQLite store, timer, on-screen controls), against the same frame
// with the HUD taken out; and what one counted odometer chord costs, a committed store write.
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "JobBench.h"
#include "driving/DirectionalArrow.h"
#include "driving/DrivenHandler.h"
#include "driving/DrivenVehicleScript.h"
#include "driving/Radar.h"
#include "driving/RadarableObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace {

using jobbench::kStep;

// Job 3 a minute in, hauling at speed, on a save directory of its own.
std::unique_ptr<Autopilot> Hauling(const std::string& saveDir) {
    std::unique_ptr<Autopilot> pilot = jobbench::BeginJob(std::make_unique<engine::SqlitePreferenceStore>(saveDir));
    if (pilot) jobbench::Drive(*pilot, 60 * 60);
    return pilot;
}

bool HudLive() {
    auto* radar = Pluginss::Radar::GetInstance();
    auto* arrow = engine::FindObjectOfType<DirectionalArrow>();
    return radar && radar->IsNavigating() && radar->RadarableObjects().size() >= 20 && arrow && arrow->IsFollowing() &&
           engine::FindObjectOfType<DrivenHandler>();
}

void RemoveHud() {
    const char* roots[] = {"HudCanvas", "HudOverlayCanvas", "GamePlayManager", "Radar",     "DirectionalArrow",
                           "Timer",     "JobNavigator",     "DrivenHandler",   "HealthBar", "FuelBar"};
    std::vector<engine::GameObject*> doomed;
    engine::Engine::Get().ForEachLoadedObject(
        [&](engine::GameObject& go) {
            for (const char* name : roots)
                if (go.name == name && !go.transform().parent()) doomed.push_back(&go);
            if (go.name == "NavPointer") doomed.push_back(&go);
        },
        true);
    for (engine::GameObject* go : doomed) engine::Destroy(go);
    for (auto* blip : engine::FindObjectsOfType<Pluginss::RadarableObject>(true)) engine::Destroy(blip);
    for (auto* script : engine::FindObjectsOfType<DrivenVehicleScript>(true)) engine::Destroy(script);
}

void Frames(benchmark::State& state, bool withHud) {
    testsupport::TempDir dir;
    std::unique_ptr<Autopilot> pilot = Hauling(dir.path);
    if (!pilot || pilot->Finished() || !HudLive()) {
        state.SkipWithError("job:3 with its HUD cannot be played");
        return;
    }
    if (!withHud) RemoveHud();
    engine::Engine& e = engine::Engine::Get();
    for (auto _ : state) {
        if (pilot->Finished()) {
            state.PauseTiming();
            pilot = Hauling(dir.path);
            if (!withHud) RemoveHud();
            state.ResumeTiming();
        }
        pilot->BeforeFrame();
        e.Frame(kStep);
    }
    e.Reset();
    engine::PlayerPrefs::SetStore(nullptr);
}

void BM_DrivingFrameWithHud(benchmark::State& state) { Frames(state, true); }
void BM_DrivingFrameWithoutHud(benchmark::State& state) { Frames(state, false); }

// One chord of the odometer: the total read, added to and committed, the label rewritten.
void BM_OdometerChord(benchmark::State& state) {
    testsupport::TempDir dir;
    engine::Debug::SetEchoToStderr(false);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(dir.path));
    engine::Engine::Get().Reset();
    auto* handler =
        engine::Engine::Get().ActiveScene().CreateGameObject("DrivenHandler")->AddComponent<DrivenHandler>();
    for (auto _ : state) handler->Add(0.021f);
    engine::Engine::Get().Reset();
    engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace

BENCHMARK(BM_DrivingFrameWithHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrivingFrameWithoutHud)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OdometerChord)->Unit(benchmark::kMicrosecond);
