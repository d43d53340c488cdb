#include "app/Game.h"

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
    engine::SceneManager::LoadScene(0);

    engine::HeadlessBackend backend;
    backend.Run(line.frames);

    engine.Shutdown();
    engine::PlayerPrefs::Store().Close();
    engine::Debug::CloseLogFile();
    return engine::Application::exitCode();
}
