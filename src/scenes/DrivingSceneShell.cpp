/*
 * Builds the driving HUD's job list: a hidden panel with a scrolling list, a Jobs button that
 * opens and closes it, and a Menu button that leaves for the menu scene. A JobsListingGamePlay on
 * the canvas is given the tile prefab, the list's content, the panel and the trailer icons, and
 * the button and Escape handlers drive it. Whether the panel is open is read from its active
 * state, so the ways of closing it need no shared flag.
 */
#include "scenes/DrivingSceneShell.h"

#include "core/PrefsStore.h"
#include "jobs/JobsListingGamePlay.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/EscapeTarget.h"
#include "platform/ui/UIFactory.h"
#include "scenes/MenuScene.h"
#include "shell/ControllerTypeSwitch.h"
#include "shell/LevelLoader.h"
#include "shell/SceneHandOff.h"

using engine::Color;
using engine::UIFactory;
using engine::UIPlace;

namespace {

constexpr Color kPanel{0.07f, 0.09f, 0.13f, 0.94f};

// One icon per trailer type, in TrailersTypes order.
std::vector<engine::Sprite> TrailerIcons() {
    // The position in this array is what ties an icon to its type, so a new trailer type needs its
    // entry at the matching place.
    struct Icon {
        const char* name;
        Color color;
    } icons[] = {{"ContainerLifter", {0.85f, 0.55f, 0.15f, 1}},
                 {"Bed", {0.55f, 0.55f, 0.6f, 1}},
                 {"OpenBox", {0.3f, 0.6f, 0.9f, 1}},
                 {"OilTank", {0.25f, 0.25f, 0.28f, 1}},
                 {"Logs", {0.55f, 0.35f, 0.2f, 1}},
                 {"VehiclesLifter", {0.8f, 0.2f, 0.25f, 1}},
                 {"Fridge", {0.85f, 0.92f, 0.98f, 1}}};
    std::vector<engine::Sprite> out;
    for (const auto& icon : icons)
        out.push_back(engine::Sprite::RoundedRectangle(std::string("Trailer") + icon.name, 18, icon.color));
    return out;
}

// The loader is looked up at the click, so it need not exist when the button is built. Without
// one, the error is logged and driving goes on.
void GoToMenu() {
    if (Pluginss::LevelLoader::Manager)
        Pluginss::LevelLoader::Manager->LoadLevel(MenuSceneBuildIndex);
    else
        engine::Debug::LogError("Driving: no LevelLoader; the menu cannot be loaded");
}

// The listing tile with a lock badge where the GO button sits, shown on queued tiles.
engine::Prefab UpcomingTile() {
    // Captured by value below, because the prefab's builder runs long after this function has
    // returned.
    const engine::Prefab base = menuui::JobTile(true);
    return engine::Prefab("UpcomingJobTile", [base](engine::Scene&, engine::Transform* parent) -> engine::GameObject* {
        engine::GameObject* tile = base.Instantiate(parent);
        if (!tile) return nullptr;
        engine::Image* badge =
            UIFactory::CreateImage(tile->transform(), "LockBadge", engine::Sprite::RoundedRectangle("LockBadge", 16),
                                   UIPlace::At({1, 0.5f}, {-20, 0}, {200, 100}));
        badge->color = {0.22f, 0.25f, 0.3f, 1};
        engine::Transform& b = badge->transform();
        // A padlock: the shackle a ring half hidden behind the body.
        engine::Image* shackle = UIFactory::CreateImage(b, "Shackle", engine::Sprite::Ring("LockShackle", 5),
                                                        UIPlace::At({0, 0.5f}, {22, 14}, {30, 34}));
        shackle->color = {0.85f, 0.87f, 0.9f, 1};
        // Created after the shackle so that it draws over it. The body reaches from -23 to 7 and
        // the shackle from -3 to 31, so the lowest 10 units of the ring are covered.
        engine::Image* body = UIFactory::CreateImage(b, "Body", engine::Sprite::RoundedRectangle("LockBody", 4),
                                                     UIPlace::At({0, 0.5f}, {18, -8}, {38, 30}));
        body->color = {0.85f, 0.87f, 0.9f, 1};
        engine::Text* label =
            menuui::Caption(b, "QueuedText", "queued", UIPlace::At({1, 0.5f}, {-8, 0}, {130, 60}), 28);
        label->alignment = engine::TextAnchor::MiddleCenter;
        // Every tile starts with the badge hidden; it has to be switched on for a queued job.
        badge->gameObject().SetActive(false);
        return tile;
    });
}

}  // namespace

engine::GameObject* AddUpcomingJobsPanel(engine::Scene& scene) {
    scene.CreateGameObject("ControllerTypeSwitch")->AddComponent<ControllerTypeSwitch>();

    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "JobsPanelCanvas", 30);
    engine::Transform& root = canvas->transform();

    engine::Image* panel =
        UIFactory::CreatePanel(root, "UpcomingJobsPanel", UIPlace::At({0.5f, 0.5f}, {0, 0}, {1500, 860}), kPanel);
    menuui::Caption(panel->transform(), "Title", "upcoming jobs", UIPlace::At({0.5f, 1}, {0, -50}, {900, 70}), 48);
    // The list stands 40 above the panel's bottom and is 700 high, so it ends at 740, just where
    // the title's box ends: 860 - 50 - 70.
    engine::ScrollRect* list = UIFactory::CreateScrollView(panel->transform(), "UpcomingList", {1400, 0}, false, true,
                                                           UIPlace::At({0.5f, 0}, {0, 40}, {1440, 700}));
    panel->gameObject().SetActive(false);

    // Sits on the canvas rather than the panel, so hiding the panel does not deactivate the
    // listing.
    auto* listing = canvas->gameObject().AddComponent<JobsListingGamePlay>();
    listing->JobUITile = UpcomingTile();
    listing->TilesParent = list->content.get();
    listing->JobsPanel = &panel->gameObject();
    listing->icons = TrailerIcons();

    engine::Ref<JobsListingGamePlay> listingRef(listing);
    engine::Ref<engine::GameObject> panelRef(&panel->gameObject());
    engine::Button* jobs =
        menuui::LocalizedButton(root, "JobsButton", "jobs", UIPlace::At({0, 1}, {30, -170}, {220, 80}));
    jobs->onClick.AddPersistentListener([listingRef, panelRef] {
        if (!listingRef || !panelRef) return;
        // Closing removes the tiles before hiding the panel, while opening is left wholly to
        // ShowJobs. After an Escape the panel is already inactive, so the next click opens it
        // again.
        if (panelRef->activeSelf()) {
            listingRef->RemoveJobs();
            panelRef->SetActive(false);
        } else {
            listingRef->ShowJobs();
        }
    });

    // Escape closes the panel first.
    panel->gameObject().AddComponent<engine::EscapeTarget>()->onEscape = [listingRef, panelRef] {
        // The two references are tested separately, so the panel is still hidden if the listing
        // has gone.
        if (listingRef) listingRef->RemoveJobs();
        if (panelRef) panelRef->SetActive(false);
    };

    engine::Button* menu =
        menuui::LocalizedButton(root, "MenuButton", "menu", UIPlace::At({0, 1}, {30, -270}, {220, 80}));
    menu->onClick.AddPersistentListener([] { GoToMenu(); });
    return &jobs->gameObject();
}
