// The driving scene during a career job: what one frame costs (the physics of the whole map with
// truck and trailer rolling, and every component of the scene), and how many times faster than
// real time the headless game simulates a whole job.
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <string>

#include "JobBench.h"
#include "platform/engine/Time.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace {

using jobbench::kStep;

std::unique_ptr<Autopilot> BeginJob() { return jobbench::BeginJob(std::make_unique<engine::MemoryPreferenceStore>()); }

// A job begun and driven a minute in: past the pick-up and the coupling, hauling at speed.
std::unique_ptr<Autopilot> OnTheRoad() {
    std::unique_ptr<Autopilot> pilot = BeginJob();
    if (pilot) jobbench::Drive(*pilot, 60 * 60);
    return pilot;
}

// One frame on the open road: the whole map's physics with the rig rolling, and every component.
void BM_DrivingSceneFrame(benchmark::State& state) {
    std::unique_ptr<Autopilot> pilot = OnTheRoad();
    if (!pilot || pilot->Finished()) {
        state.SkipWithError("job:3 cannot be played");
        return;
    }
    engine::Engine& e = engine::Engine::Get();
    for (auto _ : state) {
        if (pilot->Finished()) {  // delivered: take up a fresh job, untimed
            state.PauseTiming();
            pilot = OnTheRoad();
            state.ResumeTiming();
        }
        pilot->BeforeFrame();
        e.Frame(kStep);
    }
    e.Reset();
}

// A whole delivery, start to finish; `x_realtime` is simulated seconds per wall-clock second.
void BM_HeadlessJobSimulation(benchmark::State& state) {
    double simulated = 0, wall = 0;
    for (auto _ : state) {
        std::unique_ptr<Autopilot> pilot = BeginJob();
        if (!pilot) {
            state.SkipWithError("job:3 cannot be played");
            return;
        }
        engine::Engine& e = engine::Engine::Get();
        const auto start = std::chrono::steady_clock::now();
        const double startTime = engine::Time::timeAsDouble();
        jobbench::Drive(*pilot, static_cast<int>(Autopilot::kTimeLimitSeconds / kStep));
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += engine::Time::timeAsDouble() - startTime;
        if (pilot->ExitCode() != 0) state.SkipWithError("job 3 was not delivered");
        e.Reset();
    }
    state.counters["sim_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wall > 0 ? simulated / wall : 0;
}

}  // namespace

BENCHMARK(BM_DrivingSceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeadlessJobSimulation)->Unit(benchmark::kSecond)->Iterations(1);
