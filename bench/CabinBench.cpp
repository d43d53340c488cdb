// The driving scene with its clock, day-night lighting and radio running: one frame at dusk at
// the fastest clock (the lights switch on during the run) with the radio playing; and listing a
// music folder of 10,000 files, which the radio does off the frame.
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "JobBench.h"
#include "driving/GameMusicRadio.h"
#include "driving/GameTimeManager.h"
#include "driving/RadioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "support/TempDir.h"

namespace {

using jobbench::kStep;

// Job 3 at 5:59 PM at x24, a minute into the drive, with the radio's first tune playing.
std::unique_ptr<Autopilot> DuskWithRadio() {
    std::unique_ptr<Autopilot> pilot = jobbench::BeginJob(std::make_unique<engine::MemoryPreferenceStore>(), [] {
        GameTimeManager::StoreMultiplier(GameTimeManager::TimeMultiplier::x24);
        GameTimeManager::PresetClock(17, 35);
    });
    if (!pilot) return nullptr;
    GameMusicRadio* radio = engine::FindObjectOfType<GameMusicRadio>();
    if (!radio) return nullptr;
    radio->PlayCurrentTrack();
    jobbench::Drive(*pilot, 60 * 60, [radio] {
        // The tune is made off the frame: let it arrive as it would at a player's frame rate.
        if (!radio->MusicPlayerSource->isPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    return radio->MusicPlayerSource->isPlaying() ? std::move(pilot) : nullptr;
}

void BM_DrivingSceneFrameClockLightsRadio(benchmark::State& state) {
    std::unique_ptr<Autopilot> pilot = DuskWithRadio();
    if (!pilot || pilot->Finished()) {
        state.SkipWithError("job:3 with the radio cannot be played");
        return;
    }
    engine::Engine& e = engine::Engine::Get();
    for (auto _ : state) {
        if (pilot->Finished()) {
            state.PauseTiming();
            pilot = DuskWithRadio();
            state.ResumeTiming();
            if (!pilot) break;
        }
        pilot->BeforeFrame();
        e.Frame(kStep);
    }
    e.Reset();
}

void BM_MusicFolderListing(benchmark::State& state) {
    testsupport::TempDir dir("haulway-bench-music");
    const int files = static_cast<int>(state.range(0));
    for (int i = 0; i < files; ++i)
        std::ofstream(std::filesystem::path(dir.path) / ("track " + std::to_string(i) + ".ogg"));
    std::size_t listed = 0;
    for (auto _ : state) listed = RadioLibrary::ListFolder(dir.path).size();
    if (listed != static_cast<std::size_t>(files)) state.SkipWithError("the listing missed files");
    state.SetItemsProcessed(state.iterations() * files);
}

}  // namespace

BENCHMARK(BM_DrivingSceneFrameClockLightsRadio)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MusicFolderListing)->Arg(10000)->Unit(benchmark::kMillisecond);
