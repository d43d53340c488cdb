/*
 * Builds the training screen and its entry button, then hands the widgets to a TrainingSession
 * that runs them. The entry button goes on the career panel, while the screen is an overlay on the
 * canvas, so the menu's canvas and panel must exist first. The screen has two pages on one card, a
 * welcome page and a task list, with the list hidden at first. The listeners here only show and
 * hide the overlay; the pages, the progress and the task tiles are left to the session, which is
 * given references to all of them.
 */
#include "scenes/MenuTraining.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIFactory.h"
#include "scenes/MenuScene.h"
#include "scenes/MenuTutorials.h"
#include "tutorials/TrainingSession.h"

using engine::Color;
using engine::UIFactory;
using engine::UIPlace;

namespace {

constexpr Color kDim{0, 0, 0, 0.7f};
constexpr Color kCard{0.12f, 0.15f, 0.21f, 0.97f};
constexpr Color kTile{0.17f, 0.21f, 0.29f, 1};
constexpr Color kBarBack{0.25f, 0.27f, 0.32f, 1};
constexpr Color kBarFill{0.29f, 0.69f, 0.37f, 1};
// Used for both the tiles' positions and the list's height in TaskTile, so the two cannot drift
// apart.
constexpr float kTileHeight = 100, kGap = 10;

// Returns the first object with that name, or null. ForEachObject has no early exit here, so the
// `!found` test is what keeps a later namesake from replacing the first match.
engine::GameObject* FindNamed(engine::Scene& scene, const std::string& name) {
    engine::GameObject* found = nullptr;
    scene.ForEachObject([&](engine::GameObject& go) {
        if (!found && go.name == name) found = &go;
    });
    return found;
}

// A task tile, stacked under the list in creation order: the number, the title, the price and
// the distance; the whole tile is the button.
engine::Prefab TaskTile() {
    return engine::Prefab("TrainingTaskTile", [](engine::Scene&, engine::Transform* parent) -> engine::GameObject* {
        if (!parent) {
            engine::Debug::LogError("TrainingTaskTile: a tile needs the list it goes in");
            return nullptr;
        }
        // The number of tiles already in the list, taken before this one is added. The list must
        // therefore hold nothing but tiles.
        const float index = static_cast<float>(parent->childCount());
        // Tops are at -10, -120, -230 and so on, 110 apart. The tile stretches with the list, less
        // a margin of 10 on each side. The button's own label is left empty, because the texts
        // below are separate children.
        engine::Button* tile = UIFactory::CreateButton(
            *parent, "TaskTile", "",
            UIPlace{{0, 1}, {1, 1}, {0.5f, 1}, {0, -kGap - index * (kTileHeight + kGap)}, {-2 * kGap, kTileHeight}});
        tile->GetComponent<engine::Image>()->color = kTile;
        if (auto* list = engine::RectTransform::Of(parent)) {
            // Four tiles need 4 * 110 + 10 = 450 units. The 600-high view shows five tiles whole
            // (560); a sixth needs 670 and makes the list scroll. The height never shrinks.
            const float needed = (index + 1) * (kTileHeight + kGap) + kGap;
            if (list->sizeDelta().y < needed) list->SetSizeDelta({list->sizeDelta().x, needed});
        }
        UIFactory::CreateText(tile->transform(), "NumberText", "", 56, UIPlace::At({0, 0.5f}, {20, 0}, {90, 100}));
        UIFactory::CreateText(tile->transform(), "TitleText", "", 40, UIPlace::At({0, 0.5f}, {130, 0}, {820, 90}))
            ->alignment = engine::TextAnchor::MiddleLeft;
        // Distance and price hang from the right edge, at -450 to -230 and -200 to -20, so they
        // stay lined up in a column whatever the tile's width.
        UIFactory::CreateText(tile->transform(), "DistanceText", "", 36, UIPlace::At({1, 0.5f}, {-230, 0}, {220, 90}));
        UIFactory::CreateText(tile->transform(), "PriceText", "", 36, UIPlace::At({1, 0.5f}, {-20, 0}, {180, 90}));
        return &tile->gameObject();
    });
}

}  // namespace

void AddTrainingScreen(engine::Scene& scene) {
    engine::GameObject* canvasObject = FindNamed(scene, "MenuCanvas");
    engine::GameObject* career = FindNamed(scene, "CareerPanel");
    if (!canvasObject || !career) {
        engine::Debug::LogError("Menu: no career panel to put the training entry on");
        return;
    }
    // Covers 160 to 280 above the middle, which fits between the free drive button (up to 120) and
    // the garage button (from 300).
    engine::Button* entry =
        menuui::LocalizedButton(career->transform(), "TrainingButton", "training",
                                UIPlace{{0.25f, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0, 220}, {600, 120}});
    menuui::LabelOf(*entry).fontSize = 52;

    // The screen: a dimmed overlay over the whole menu with one card.
    engine::RectTransform* screen =
        UIFactory::CreateRect(canvasObject->transform(), "TrainingScreen", UIPlace::Stretch());
    // Lies under the card and covers the whole canvas, which darkens the menu behind it.
    UIFactory::CreatePanel(screen->transform(), "Dim", {0, 0}, {1, 1}, kDim);
    engine::Image* card = UIFactory::CreatePanel(screen->transform(), "TrainingCard",
                                                 UIPlace::At({0.5f, 0.5f}, {0, 0}, {1400, 860}), kCard);
    menuui::Caption(card->transform(), "TrainingTitle", "training", UIPlace::At({0.5f, 1}, {0, -30}, {900, 80}), 56);

    engine::RectTransform* welcome = UIFactory::CreateRect(card->transform(), "TrainingWelcome", UIPlace::Stretch());
    const std::string welcomeLine =
        "Short guided drives to learn the truck. The first one teaches backing up to a trailer and coupling it.";
    ShowLine(*UIFactory::CreateText(welcome->transform(), "WelcomeText", welcomeLine, 42,
                                    UIPlace::At({0.5f, 0.5f}, {0, 60}, {1200, 260})),
             welcomeLine);
    engine::Button* start = menuui::LocalizedButton(welcome->transform(), "StartTrainingButton", "start",
                                                    UIPlace::At({0.5f, 0}, {0, 90}, {420, 110}));

    // The second page fills the same card as the welcome page, so just one of them should be
    // active at a time.
    engine::RectTransform* selection = UIFactory::CreateRect(card->transform(), "TaskSelection", UIPlace::Stretch());
    engine::Image* barBack = UIFactory::CreatePanel(selection->transform(), "ProgressBack",
                                                    UIPlace::At({0.5f, 1}, {-150, -140}, {800, 36}), kBarBack);
    // Lies over the full width of its background. The Filled type draws only a share of the image
    // from the left, so progress is shown by a fill amount and not by resizing.
    engine::Image* bar = UIFactory::CreatePanel(barBack->transform(), "ProgressBar", {0, 0}, {1, 1}, kBarFill);
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->fillOrigin = engine::Image::OriginLeft;
    engine::Text* progress = UIFactory::CreateText(selection->transform(), "ProgressText", "", 40,
                                                   UIPlace::At({0.5f, 1}, {400, -140}, {360, 60}));
    progress->color = {1, 0.8f, 0.2f, 1};
    engine::ScrollRect* list = UIFactory::CreateScrollView(selection->transform(), "TaskList", {1300, 0}, false, true,
                                                           UIPlace::At({0.5f, 0}, {0, 40}, {1340, 600}));
    // The welcome page is left active, so it is the one seen when the screen first opens.
    selection->gameObject().SetActive(false);

    // A child of the card and not of a page, so it is there on both pages.
    engine::Button* close = menuui::LocalizedButton(card->transform(), "CloseTrainingButton", "close",
                                                    UIPlace::At({1, 1}, {-20, -20}, {200, 84}));
    // The screen stays hidden until the entry button is clicked. Moving it to the end of the
    // canvas's children makes it draw above the bars and panels added before it.
    screen->gameObject().SetActive(false);
    screen->transform().SetAsLastSibling();

    engine::Ref<engine::GameObject> screenRef(&screen->gameObject());
    // Opening and closing just toggles the overlay, so whichever page was active is still active
    // the next time.
    entry->onClick.AddPersistentListener([screenRef] {
        if (screenRef) screenRef->SetActive(true);
    });
    close->onClick.AddPersistentListener([screenRef] {
        if (screenRef) screenRef->SetActive(false);
    });

    // The session has a scene object of its own, so hiding the screen does not deactivate it.
    auto* session = scene.CreateGameObject("TrainingSession")->AddComponent<TutorialsSystem::TrainingSession>();
    std::string error;
    // A failed load is logged and the setup continues, so the screen still opens and closes.
    if (!TutorialsSystem::TrainingSessionTasksList::Load(TutorialsSystem::TrainingSessionTasksList::ResourceName,
                                                         session->tasksList, error))
        engine::Debug::LogError("Menu: the training tasks are not available: " + error);
    // This is the entry button on the career panel, not the overlay; the session gets the two
    // pages separately.
    session->MainTrainingUI = &entry->gameObject();
    session->welcomeUI = &welcome->gameObject();
    session->taskSelectionUI = &selection->gameObject();
    session->progressBar = bar;
    session->progressText = progress;
    session->startButton = start;
    // Tiles go into the scroll view's content, the object TaskTile counts and grows, not into the
    // view itself.
    session->taskListParent = list->content.get();
    session->taskTilePrefab = TaskTile();
    // Nothing left to train: the start button closes the screen.
    session->OnStartTasksCompleted.AddPersistentListener([screenRef] {
        if (screenRef) screenRef->SetActive(false);
    });
}
