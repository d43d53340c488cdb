#include "app/Game.h"

#include <filesystem>
#include <iostream>

#include "app/Autopilot.h"
#include "app/BackendChoice.h"
#include "driving/GameTimeManager.h"
#include "platform/ads/AdOverlay.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SaveDirectory.h"
#include "platform/prefs/SaveDirectoryLock.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "scenes/BuildList.h"
#include "scenes/SceneVisuals.h"
#include "shell/SceneHandOff.h"
#include "shell/Settings.h"

namespace {

// Frames a screenshot run draws when --frames is not given: two seconds, past the first scene's
// start-up.
constexpr std::int64_t kScreenshotFrames = 120;

// Runs `frames` frames (-1: until the game quits) on whichever backend, feeding the autopilot
// ahead of each; returns the exit code.
int Play(Autopilot* pilot, const CommandLine& line, std::int64_t frames, engine::Backend& backend) {
    if (pilot) {
        const auto limit = static_cast<std::int64_t>(pilot->TimeLimitSeconds() / backend.StepSeconds());
        backend.Run(frames >= 0 ? frames : limit, [&] {
            if (pilot->Finished())
                engine::Application::Quit(pilot->ExitCode());
            else
                pilot->Frame();
        });
        // A screenshot or a benchmark of an autoplay run is about the picture, not the outcome.
        if (!line.screenshot.empty() || line.benchFrames > 0) return 0;
        if (!pilot->Finished()) engine::Debug::LogError("autoplay: the plan's outcome was not reached in time");
        return pilot->Finished() ? pilot->ExitCode() : 1;
    }
    backend.Run(frames, {});
    return engine::Application::exitCode();
}

}  // namespace

int RunGame(const CommandLine& line) {
    namespace fs = std::filesystem;
    const bool desktop = !line.headless;
    if (!desktop && (!line.screenshot.empty() || line.benchFrames > 0)) {
        std::cerr << "haulway: --screenshot and --bench-frames need the window; drop --headless\n";
        return 2;
    }
    if (std::string why; !BackendAvailable(line, why)) {
        std::cerr << "haulway: " << why << "; run with --headless to play without a window\n";
        return 1;
    }

    std::unique_ptr<Autopilot> pilot;
    if (!line.autoplay.empty()) {
        std::string error;
        pilot = Autopilot::FromPlan(line.autoplay, error);
        if (!pilot) {
            std::cerr << "haulway: " << error << "\n";
            return 2;
        }
    }
    std::string saveDir = line.saveDir.empty() ? engine::DefaultSaveDirectory() : line.saveDir;
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    if (ec) {
        std::cerr << "haulway: cannot create the save directory " << saveDir << ": " << ec.message() << "\n";
        return 1;
    }
    // One game per save directory, taken before anything in it is touched (the log included).
    engine::SaveDirectoryLock saveLock;
    std::string lockError;
    bool heldByOther = false;
    if (!saveLock.Acquire(saveDir, lockError, heldByOther) && heldByOther) {
        std::cerr << "haulway: " << lockError << "; close that game first, or pass another --save-dir\n";
        return 1;
    }
    engine::Debug::OpenLogFile((fs::path(saveDir) / "haulway.log").string());
    // A directory where the lock file cannot even be made (read-only, another user's) can still
    // be read; the store then shares its file as SQLite normally does.
    if (!saveLock.Held()) engine::Debug::LogWarning("haulway: " + lockError + "; running without the save lock");
    engine::Application::SetPersistentDataPath(saveDir);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(
        saveDir, engine::SqlitePreferenceStore::Options{.exclusive = saveLock.Held()}));
    engine::Analytics::OpenFileSink(saveDir);  // <save dir>/analytics.jsonl
    if (line.seed) engine::Random::InitState(*line.seed);

    // A fresh engine and process state first: the window then records its real size in it.
    engine::Engine::Get().Reset();

    std::string backendError;
    std::unique_ptr<engine::Backend> backend = OpenBackend(line, pilot || !line.screenshot.empty(), backendError);
    if (!backend) {
        std::cerr << "haulway: " << backendError << "; run with --headless to play without a window\n";
        engine::PlayerPrefs::Store().Close();
        engine::Debug::CloseLogFile();
        return 1;
    }

    // A player in the window closes a full-screen ad with its close button; the autopilot and
    // headless runs have no one to do it.
    engine::AdOverlay::autoCloseHeadless = !desktop || pilot;
    RegisterScenes();
    if (desktop) InstallSceneVisuals();
    engine::Engine& engine = engine::Engine::Get();
    engine.SetWallClock(std::make_shared<engine::SystemWallClock>(
        engine::TimeSpan::FromSeconds(static_cast<double>(line.clockShiftSeconds))));
    if (line.clockShiftSeconds != 0)
        engine::Debug::Log("The game's clock runs " + std::to_string(line.clockShiftSeconds) +
                           " s off the device's (--clock-shift)");
    // After the engine's reset and on the game's own wall clock, which the driving scene reads too.
    if (line.clockMinutes >= 0) GameTimeManager::PresetClock(line.clockMinutes / 60, line.clockMinutes % 60);
    Settings::ApplyStoredGraphics();  // also for a run that starts past the menu
    engine::SceneManager::LoadScene(pilot ? pilot->Begin() : StartupSceneBuildIndex);

    const std::int64_t frames = !line.screenshot.empty() && line.frames < 0 ? kScreenshotFrames : line.frames;
    int exitCode = Play(pilot.get(), line, frames, *backend);
    if (!backend->Delivered()) exitCode = 1;

    engine.Shutdown();
    backend.reset();
    engine::PlayerPrefs::Store().Close();
    // Close() has tried once more; what is still waiting is lost with this run, so an autopilot
    // outcome that rests on it was not reached.
    if (engine::PlayerPrefs::HasUnsavedChanges()) {
        engine::Debug::LogError("haulway: some progress could not be saved (" + engine::PlayerPrefs::SaveProblem() +
                                ")");
        if (pilot && exitCode == 0 && line.screenshot.empty() && line.benchFrames <= 0) exitCode = 1;
    }
    engine::Debug::CloseLogFile();
    return exitCode;
}
