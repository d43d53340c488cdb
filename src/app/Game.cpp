#include "app/Game.h"

#include "app/Autopilot.h"

#include <filesystem>
#include <iostream>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SaveDirectory.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "scenes/BuildList.h"

int RunGame(const CommandLine& line) {
    namespace fs = std::filesystem;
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
    engine::Debug::OpenLogFile((fs::path(saveDir) / "haulway.log").string());
    engine::Application::SetPersistentDataPath(saveDir);
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(saveDir));
    if (line.seed) engine::Random::InitState(*line.seed);

    RegisterScenes();
    engine::Engine& engine = engine::Engine::Get();
    engine.Reset();
    engine::SceneManager::LoadScene(pilot ? pilot->Begin() : 0);

    engine::HeadlessBackend backend;
    int exitCode = 0;
    if (pilot) {
        const auto limit = static_cast<std::int64_t>(Autopilot::kTimeLimitSeconds / backend.StepSeconds());
        backend.Run(line.frames >= 0 ? line.frames : limit, [&] {
            if (pilot->Finished()) engine::Application::Quit(pilot->ExitCode());
            else pilot->BeforeFrame();
        });
        exitCode = pilot->Finished() ? pilot->ExitCode() : 1;
        if (!pilot->Finished()) engine::Debug::LogError("autoplay: the plan's outcome was not reached in time");
    } else {
        backend.Run(line.frames);
        exitCode = engine::Application::exitCode();
    }

    engine.Shutdown();
    engine::PlayerPrefs::Store().Close();
    engine::Debug::CloseLogFile();
    return exitCode;
}
