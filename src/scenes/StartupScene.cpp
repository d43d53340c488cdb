#include "scenes/StartupScene.h"

#include "core/PrefKeysManager.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIFactory.h"
#include "scenes/FPSOverlay.h"
#include "scenes/MenuScene.h"
#include "services/AdService.h"
#include "services/AnalyticsBootstrap.h"
#include "services/ConnectivityWatch.h"
#include "shell/FakerLoader.h"
#include "shell/LevelLoader.h"
#include "shell/LoadingScreenSwitch.h"
#include "shell/LocalizedObject.h"
#include "shell/MusicPlayer.h"
#include "shell/MusicTrack.h"
#include "shell/SceneHandOff.h"
#include "shell/Settings.h"

using engine::UIFactory;
using engine::UIPlace;

namespace {

constexpr engine::Color kBarBack{0.1f, 0.1f, 0.12f, 0.85f};
constexpr engine::Color kBarFill{0.29f, 0.69f, 0.37f, 1};

// A horizontal bar: a dark track with a filled image over it; returns the fill.
engine::Image* CreateBar(engine::Transform& parent, const std::string& name, UIPlace place) {
    engine::Image* track = UIFactory::CreatePanel(parent, name, place, kBarBack);
    track->raycastTarget = false;
    engine::Image* fill = UIFactory::CreatePanel(track->transform(), "Fill", UIPlace::Stretch(4), kBarFill);
    fill->raycastTarget = false;
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::OriginLeft;
    fill->SetFillAmount(0);
    return fill;
}

// A full-screen picture that shows the next loading picture each time it is enabled.
engine::Image* CreateLoadingPicture(engine::Transform& parent) {
    engine::Image* picture = UIFactory::CreateImage(parent, "LoadingPicture", {}, UIPlace::Stretch());
    picture->raycastTarget = true;  // the loading screen swallows clicks meant for the scene below
    picture->preserveAspect = false;
    auto* cycle = picture->gameObject().AddComponent<Pluginss::LoadingScreenSwitch>();
    cycle->loadingSprites = LoadingPictures();
    cycle->image = picture;
    return picture;
}

// The persistent loader: its loading screen is a child canvas, hidden until a load starts.
void BuildLevelLoader(engine::Scene& scene, engine::Transform& services) {
    engine::GameObject* root = scene.CreateGameObject("LevelLoader", &services);
    auto* loader = root->AddComponent<Pluginss::LevelLoader>();
    engine::Canvas* screen = UIFactory::CreateCanvas(scene, "LoaderBody", 100, &root->transform());
    CreateLoadingPicture(screen->transform());
    engine::Text* label = UIFactory::CreateText(screen->transform(), "LoadingText", "Loading", 44,
                                                UIPlace::At({0.5f, 0}, {0, 150}, {600, 70}));
    menuui::Localize(*label, "loading");
    loader->progressImage = CreateBar(screen->transform(), "ProgressBar", UIPlace::At({0.5f, 0}, {0, 80}, {1200, 36}));
    loader->loaderBody = &screen->gameObject();
    screen->gameObject().SetActive(false);
}

void BuildMusicPlayer(engine::Scene& scene, engine::Transform& services) {
    engine::GameObject* go = scene.CreateGameObject("MusicPlayer", &services);
    auto* source = go->AddComponent<engine::AudioSource>();
    source->loop = true;
    source->playOnAwake = false;  // the saved music choice decides (Settings below)
    go->AddComponent<Pluginss::MusicPlayer>();
    // The theme is made only for ears, and never on the start-up frame: a worker reads it from
    // the save directory's cache or synthesises it, and the source gets it a few frames later.
    if (engine::AudioOutput::Heard())
        go->AddComponent<MusicTrackLoader>()->Begin(engine::Application::persistentDataPath());
}

// The outside services: ads, the analytics start-up check, and the connectivity watch with its
// no-connection canvas (over every game canvas, below a full-screen ad; hidden while online).
void BuildServices(engine::Scene& scene, engine::Transform& services) {
    scene.CreateGameObject("AdService", &services)->AddComponent<AdService>();
    scene.CreateGameObject("AnalyticsBootstrap", &services)->AddComponent<AnalyticsBootstrap>();
    engine::GameObject* watchObject = scene.CreateGameObject("ConnectivityWatch", &services);
    engine::Canvas* offline = UIFactory::CreateCanvas(scene, "NoConnectionCanvas", 30000, &watchObject->transform());
    engine::Image* band = UIFactory::CreatePanel(
        offline->transform(), "Band", UIPlace::At({0.5f, 0}, {0, 0}, {1920, 70}), {0.55f, 0.08f, 0.08f, 0.92f});
    band->raycastTarget = false;
    UIFactory::CreateText(band->transform(), "Message", "No internet connection", 36, UIPlace::Stretch(8));
    offline->SetEnabled(false);
    auto* watch = watchObject->AddComponent<ConnectivityWatch>();
    watch->canvas = engine::Ref<engine::Canvas>(offline);
}

void BuildStartupScreen(engine::Scene& scene) {
    // The saved settings are applied at every launch, before the menu shows them.
    scene.CreateGameObject("SavedSettings")->AddComponent<Settings>()->FPSCanvas =
        engine::Ref<engine::Canvas>(FPSOverlay::Ensure(scene));

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "StartUpCanvas", 0);
    CreateLoadingPicture(canvas->transform());
    UIFactory::CreateText(canvas->transform(), "Title", "HAULWAY", 120, UIPlace::At({0.5f, 1}, {0, -120}, {1200, 160}));
    engine::Text* status =
        UIFactory::CreateText(canvas->transform(), "StatusText", "", 40, UIPlace::At({0.5f, 0}, {0, 150}, {1400, 70}));
    auto* bar = scene.CreateGameObject("StartUpBar")->AddComponent<Pluginss::FakerLoader>();
    bar->progressBar = CreateBar(canvas->transform(), "StartUpProgress", UIPlace::At({0.5f, 0}, {0, 80}, {1200, 36}));
    bar->duration = 5;

    // The status line shows one of two keywords (a keyword is its English text), in the selected
    // language.
    engine::Ref<Pluginss::LocalizedObject> statusRef(status->gameObject().AddComponent<Pluginss::LocalizedObject>());
    auto show = [statusRef](const char* id) {
        if (!statusRef) return;
        statusRef->id = id;
        statusRef->sync();
    };
    bar->onLoadingFirstTimeStart.AddPersistentListener([show] {
        engine::Debug::Log("First launch: preparing the game");
        show("welcome, driver: your first truck is getting ready...");
    });
    bar->onLoadingStart.AddPersistentListener([show] { show("loading"); });
    auto toMenu = [] {
        if (Pluginss::LevelLoader::Manager)
            Pluginss::LevelLoader::Manager->LoadLevel(MenuSceneBuildIndex);
        else
            engine::Debug::LogError("StartUp: no LevelLoader; the menu cannot be loaded");
    };
    bar->onLoadingFirstTimeComplete.AddPersistentListener(toMenu);
    bar->onLoadingComplete.AddPersistentListener(toMenu);
}

}  // namespace

std::vector<engine::Sprite> LoadingPictures() {
    std::vector<engine::Sprite> pictures;
    for (int i = 0; i < 3; ++i)
        pictures.push_back(engine::Sprite::File("loading/loading_" + std::to_string(i) + ".png", {640, 360}));
    return pictures;
}

void BuildStartupScene(engine::SceneBuild& build) {
    engine::Scene& scene = build.scene;
    build.Stage(1.0f, [&scene] { BuildStartupScreen(scene); });
    // The services that outlive the scene share one root, and it is the scene's last: keeping it
    // moves the root out of the scene while the scene wakes its roots in order, and a root after
    // it would be passed over.
    build.Stage(1.0f, [&scene] {
        engine::Transform& services = scene.CreateGameObject("Services")->transform();
        BuildLevelLoader(scene, services);
        BuildMusicPlayer(scene, services);
        BuildServices(scene, services);
    });
}
