/*
 * Builds the main menu in code, as a series of stages registered by BuildMenuScene. The first
 * stage makes the shared objects and the canvas and records them in a MenuParts; the next three
 * each build one tab's panel and hand back its GameObject; the bars stage then ties those panels
 * to the tab buttons, so the stages depend on their order. Later stages add further screens on top
 * of what is already there. Clicks reach the job and settings controllers through Refs that are
 * tested before use. The menuui helpers at the end give labels their translation keyword and build
 * the job tiles.
 */
#include "scenes/MenuScene.h"

#include <functional>
#include <vector>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "jobs/JobsCompletedMenu.h"
#include "jobs/JobsFile.h"
#include "jobs/JobsHolder.h"
#include "jobs/JobsListingMenu.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/EscapeTarget.h"
#include "platform/ui/UIFactory.h"
#include "scenes/FPSOverlay.h"
#include "scenes/MenuClockSetting.h"
#include "scenes/MenuGarage.h"
#include "scenes/MenuMarket.h"
#include "scenes/MenuPlayer.h"
#include "scenes/MenuRenderScaleSetting.h"
#include "scenes/MenuSettingsTruth.h"
#include "scenes/MenuTrackBuilder.h"
#include "scenes/MenuTraining.h"
#include "scenes/MenuTutorials.h"
#include "shell/BackButton.h"
#include "shell/HandleABAssets.h"
#include "shell/Localization.h"
#include "shell/LocalizedObject.h"
#include "shell/Menu.h"
#include "shell/NewsHeadlines.h"
#include "shell/QuitButton.h"
#include "shell/RateUsButton.h"
#include "shell/Settings.h"
#include "shell/SettingsTruth.h"
#include "shell/TabsController.h"
#include "shell/ToggleButtonControl.h"
#include "shell/ToggleButtonsGroup.h"
#include "shell/UIScreenFader.h"

using engine::Color;
using engine::UIFactory;
using engine::UIPlace;
using engine::Vector2;
using menuui::Caption;
using menuui::LabelOf;
using menuui::LocalizedButton;
using Pluginss::PrefKeysManager;

namespace {

constexpr Color kBackground{0.07f, 0.09f, 0.13f, 1};
constexpr Color kBar{0.04f, 0.05f, 0.08f, 0.95f};
constexpr Color kCard{0.12f, 0.15f, 0.21f, 0.95f};
constexpr Color kTabNormal{0.18f, 0.45f, 0.85f, 1};
constexpr Color kTabActive{0.29f, 0.69f, 0.37f, 1};
constexpr Color kOptionOff{0.3f, 0.33f, 0.4f, 1};
constexpr Color kOptionOn{0.29f, 0.69f, 0.37f, 1};
constexpr Color kDim{0, 0, 0, 0.7f};
// The settings rows advance by 0.85 of this, 85 units, so the nine rows sit at y = -60, -145 and
// so on down to -740. The option buttons are 84 high, which leaves one unit between neighbours; a
// taller button or a smaller step would make them overlap.
constexpr float kRowHeight = 100;  // nine rows fit between the bars

// Anchored at a point of the parent, centred on it (UIPlace::At puts the pivot at the anchor's
// fraction, which for a point inside the parent shifts the widget off-centre).
UIPlace Centred(Vector2 anchor, Vector2 position, Vector2 size) {
    // Both anchors are the same point, so `size` is the real size and does not stretch with the
    // parent. The middle pivot makes `position` the offset from that point to the widget's centre:
    // {0.25, 0.5} with {0, 350} is centred 350 above the middle of the left half.
    return {anchor, anchor, {0.5f, 0.5f}, position, size};
}

// A row of grouped on/off buttons, one of them on (none when `selected` is out of range).
// onSelect(i) runs when option i is switched on.
void OptionRow(engine::Transform& parent, const std::string& name, const std::string& captionId, float y,
               const std::vector<std::string>& optionIds, int selected, std::function<void(int)> onSelect,
               bool localizeOptions = true) {
    // The row hangs from the top centre of its parent, so `y` is negative and grows more negative
    // down the screen.
    engine::RectTransform* row = UIFactory::CreateRect(parent, name, UIPlace::At({0.5f, 1}, {0, y}, {1500, 100}));
    // The group sits on the row itself, the parent of the option buttons, so that each row's
    // choice stays separate from the other rows'.
    row->gameObject().AddComponent<Pluginss::ToggleButtonsGroup>();
    Caption(row->transform(), "Caption", captionId, UIPlace::At({0, 0.5f}, {0, 0}, {420, 80}));
    for (std::size_t i = 0; i < optionIds.size(); ++i) {
        // Offsets are left edges: the options start at 460, 810 and 1160, and the third ends at
        // 1480 inside the 1500-wide row. A fourth would start at 1510, outside it. The caption
        // takes the first 420 units.
        UIPlace place = UIPlace::At({0, 0.5f}, {460 + 350 * static_cast<float>(i), 0}, {320, 84});
        // Texts such as "1280 x 720" or "60" are not translation keywords, so those rows pass
        // false and get a plain button without a LocalizedObject.
        engine::Button* option =
            localizeOptions
                ? LocalizedButton(row->transform(), name + "Option" + std::to_string(i), optionIds[i], place)
                : UIFactory::CreateButton(row->transform(), name + "Option" + std::to_string(i), optionIds[i], place);
        auto* toggle = option->gameObject().AddComponent<Pluginss::ToggleButtonControl>();
        toggle->isGrouped = true;
        toggle->ActiveColor = kOptionOn;
        toggle->DeactiveColor = kOptionOff;
        // `selected` is compared with the option's index, not its text: 2 lights the third button,
        // while 40 matches none of the indices 0 to 2 and leaves the row unlit.
        toggle->CurrentStatus = static_cast<int>(i) == selected;
        int index = static_cast<int>(i);
        // The callback and the index are captured by value, because the listener runs on a click,
        // long after this function's parameters and loop variable are gone.
        toggle->OnActive.AddPersistentListener([onSelect, index] { onSelect(index); });
    }
}

// A single on/off button; saved under `key` when one is given.
Pluginss::ToggleButtonControl* Switch(engine::Transform& parent, const std::string& name, const std::string& id,
                                      const UIPlace& place, bool on, const std::string& key,
                                      std::function<void(bool)> onChange) {
    // Builds a localized button, puts a toggle on it and folds the toggle's two events into one
    // callback with a bool. Unlike the options of OptionRow it is not grouped, so it switches on
    // and off independently of its neighbours.
    engine::Button* button = LocalizedButton(parent, name, id, place);
    auto* toggle = button->gameObject().AddComponent<Pluginss::ToggleButtonControl>();
    toggle->ActiveColor = kOptionOn;
    toggle->DeactiveColor = kOptionOff;
    toggle->CurrentStatus = on;
    // With an empty key the toggle's saving fields keep their defaults, and `on` is just the state
    // it is built with.
    if (!key.empty()) {
        toggle->SaveStatus = true;
        toggle->prefsKey = key;
    }
    toggle->OnActive.AddPersistentListener([onChange] { onChange(true); });
    toggle->OnDeactive.AddPersistentListener([onChange] { onChange(false); });
    return toggle;
}

// The objects that one stage creates and later stages need. The pointers own nothing: the objects
// belong to the scene. They are null until BuildServices has run, and the panel builders use them
// without checking, so that stage has to come first.
struct MenuParts {
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* panels = nullptr;
    JobsHolder* holder = nullptr;
    Settings* settings = nullptr;
    Menu* menu = nullptr;
    engine::Canvas* fpsCanvas = nullptr;
};

// Creates the controllers and the canvas before there is any panel. The panel builders then
// connect their widgets to these objects: the career and delivered panels take the job holder, and
// the settings panel takes the Settings component.
void BuildServices(engine::Scene& scene, MenuParts& parts) {
    parts.menu = scene.CreateGameObject("Menu")->AddComponent<Menu>();
    parts.menu->TestingOnMobile = false;  // free drive comes from the scene pack
    scene.CreateGameObject("HandleABAssets")->AddComponent<HandleABAssets>();

    parts.holder = scene.CreateGameObject("JobsHolder")->AddComponent<JobsHolder>();
    std::string error;
    // A failed load is logged and the build goes on, so the rest of the menu still appears. Both
    // job screens read the same holder, so the list is loaded once here.
    if (!JobsFile::Load(JobsFile::ResourceName, parts.holder->AllJobs, error))
        engine::Debug::LogError("Menu: the career job list is not available: " + error);

    parts.canvas = UIFactory::CreateCanvas(scene, "MenuCanvas", 0);
    UIFactory::CreatePanel(parts.canvas->transform(), "Background", {0, 0}, {1, 1}, kBackground)->raycastTarget = false;
    parts.panels = UIFactory::CreateRect(parts.canvas->transform(), "Panels", UIPlace::Stretch());
    // These insets equal the heights of the bars made in BuildBars: 100 for the news bar at the
    // bottom and 140 for the top bar. Change a bar's height and its inset together, or the panels
    // slide under the bar or leave a gap.
    parts.panels->SetOffsetMin({0, 100});
    parts.panels->SetOffsetMax({0, -140});

    parts.fpsCanvas = FPSOverlay::Ensure(scene);  // one overlay for every scene

    parts.settings = scene.CreateGameObject("SettingsController")->AddComponent<Settings>();
    // Settings needs the overlay's canvas for its FPS switch, so the overlay is made before the
    // Settings object is set up.
    parts.settings->FPSCanvas = parts.fpsCanvas;
}

// The career tab (free drive and the job headline) and the job details overlay it opens.
engine::GameObject* BuildCareerPanel(engine::Scene& scene, MenuParts& parts) {
    engine::RectTransform* panel = UIFactory::CreateRect(parts.panels->transform(), "CareerPanel", UIPlace::Stretch());

    // The left column is shared with buttons added by other builders. This one covers -120 to 120
    // around the middle, the garage button 300 to 400, the training button 160 to 280 and the
    // track builder button -390 to -300. Check those spans before moving or resizing one of them.
    engine::Button* freeDrive = LocalizedButton(panel->transform(), "FreeDriveButton", "free drive",
                                                Centred({0.25f, 0.5f}, {0, 0}, {600, 240}));
    LabelOf(*freeDrive).fontSize = 64;
    engine::Ref<Menu> menu(parts.menu);
    // The listener holds a Ref instead of the raw pointer and tests it on each click, so an empty
    // reference makes the click do nothing. The other listeners on this panel follow the same
    // pattern.
    freeDrive->onClick.AddPersistentListener([menu] {
        if (menu) menu->LoadLevel();
    });
    LocalizedButton(panel->transform(), "GarageButton", "garage", Centred({0.25f, 0.5f}, {0, 350}, {600, 100}));

    engine::Image* card =
        UIFactory::CreatePanel(panel->transform(), "JobCard", Centred({0.7f, 0.5f}, {0, 0}, {900, 560}), kCard);
    Caption(card->transform(), "JobOfTheDay", "job of the day", UIPlace::At({0.5f, 1}, {0, -40}, {800, 70}), 44);
    // Starts empty; the listing component gets this label below and is the one that writes to it.
    engine::Text* headline = UIFactory::CreateText(card->transform(), "HeadlineText", "", 48,
                                                   UIPlace::At({0.5f, 0.5f}, {0, 20}, {840, 160}));
    engine::Button* open =
        LocalizedButton(card->transform(), "OpenJobButton", "open job", UIPlace::At({0.5f, 0}, {0, 60}, {420, 100}));

    // The component lives on its own scene object and not on the career panel, because BuildBars
    // deactivates the panels and the listing should not be switched off with its tab.
    auto* listing = scene.CreateGameObject("JobsListingMenu")->AddComponent<JobsListingMenu>();
    listing->jobsHolder = parts.holder;
    listing->text = headline;
    listing->Delay = 3;

    // The details panel: a fader over the whole menu; its first child is the dimmed screen.
    engine::RectTransform* details = UIFactory::CreateRect(parts.canvas->transform(), "JobDetails", UIPlace::Stretch());
    engine::Image* screen = UIFactory::CreatePanel(details->transform(), "Screen", {0, 0}, {1, 1}, kDim);
    // Starts fully transparent, so the first FadeIn has something to fade from. The CanvasGroup is
    // on the whole screen, so the dimming and the card with its texts fade together.
    screen->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0;
    engine::Image* detailsCard = UIFactory::CreatePanel(screen->transform(), "DetailsCard",
                                                        UIPlace::At({0.5f, 0.5f}, {0, 0}, {1000, 720}), kCard);
    const char* captions[] = {"Cargo", "From", "To", "Distance", "Pay"};
    const char* captionIds[] = {"cargo", "from", "to", "distance", "pay"};
    // The values get a container of their own, apart from the captions, because the listing is
    // handed just this object. Its children are the five value texts in the order cargo, from, to,
    // distance, pay; keep that order and put nothing else in it.
    engine::RectTransform* values = UIFactory::CreateRect(detailsCard->transform(), "DetailsTexts", UIPlace::Stretch());
    // The two arrays run in parallel and must both have five entries. Rows start at -60 and step
    // by 90, so the last one starts at -420 and ends at -490. On the 720-high card the buttons'
    // top edge is at -550, which leaves room for no sixth row.
    for (int i = 0; i < 5; ++i) {
        float y = -60 - 90 * static_cast<float>(i);
        // Captions hang from the card's left edge and values from its right edge, aligned
        // outwards. Each pair shares the same `y`, so they read as one line.
        Caption(detailsCard->transform(), std::string("Caption") + captions[i], captionIds[i],
                UIPlace::At({0, 1}, {60, y}, {300, 70}))
            ->alignment = engine::TextAnchor::MiddleLeft;
        UIFactory::CreateText(values->transform(), std::string("Value") + captions[i], "", 40,
                              UIPlace::At({1, 1}, {-60, y}, {560, 70}))
            ->alignment = engine::TextAnchor::MiddleRight;
    }
    listing->DetailsTextsContainer = &values->gameObject();
    engine::Button* start = LocalizedButton(detailsCard->transform(), "StartJobButton", "start job",
                                            UIPlace::At({0.5f, 0}, {-230, 60}, {400, 110}));
    engine::Button* close = LocalizedButton(detailsCard->transform(), "CloseDetailsButton", "close",
                                            UIPlace::At({0.5f, 0}, {230, 60}, {400, 110}));
    // Hidden by deactivating it as well as by alpha: a merely transparent full-size image could
    // still catch the clicks meant for the menu below.
    screen->gameObject().SetActive(false);

    auto* fader = details->gameObject().AddComponent<Pluginss::UIScreenFader>();
    // Together with the Show call in the open listener, this lets the overlay be inactive while
    // closed and active while it is being filled and faded.
    fader->disableAndEnableAfterFade = true;
    fader->Speed = 6;
    engine::Ref<JobsListingMenu> listingRef(listing);
    engine::Ref<Pluginss::UIScreenFader> faderRef(fader);
    open->onClick.AddPersistentListener([listingRef, faderRef] {
        // Both references are needed: filling the labels without showing the screen, or showing it
        // without filling them, would leave a half-open overlay.
        if (!listingRef || !faderRef) return;
        faderRef->Show();  // the labels are filled only while they are active
        listingRef->OpenJob();
        faderRef->FadeIn();
    });
    start->onClick.AddPersistentListener([listingRef] {
        if (listingRef) listingRef->StartJob();
    });
    close->onClick.AddPersistentListener([faderRef] {
        if (faderRef) faderRef->FadeOut();
    });
    // Escape closes the overlay by the same fade as the close button. The target sits on the
    // screen object, which is inactive while the details are closed.
    screen->gameObject().AddComponent<engine::EscapeTarget>()->onEscape = [faderRef] {  // before Back
        if (faderRef) faderRef->FadeOut();
    };
    return &panel->gameObject();
}

// Lays out a scroll view and a "nothing yet" text in the same place, then gives both to a
// JobsCompletedMenu, together with the tile prefab and the shared job holder. No tiles are made
// here.
engine::GameObject* BuildDeliveredPanel(engine::Scene& scene, MenuParts& parts) {
    engine::RectTransform* panel =
        UIFactory::CreateRect(parts.panels->transform(), "DeliveredPanel", UIPlace::Stretch());
    // The content starts with height 0; each tile that JobTile adds raises the height as far as it
    // needs.
    engine::ScrollRect* scroll = UIFactory::CreateScrollView(panel->transform(), "DeliveredList", {1600, 0}, false,
                                                             true, UIPlace::At({0.5f, 0.5f}, {0, 0}, {1640, 760}));
    engine::Text* none = Caption(panel->transform(), "NotAvailable", "no jobs delivered yet",
                                 UIPlace::At({0.5f, 0.5f}, {0, 0}, {1200, 90}), 44);

    auto* completed = scene.CreateGameObject("JobsCompletedMenu")->AddComponent<JobsCompletedMenu>();
    completed->jobsHolder = parts.holder;
    // Without an icon the details text is a direct child of the tile, which is the layout for this
    // list.
    completed->JobUITile = menuui::JobTile(false);
    completed->TilesParent = scroll->content.get();
    completed->JobsPanel = &panel->gameObject();
    completed->NotAvailable = &none->gameObject();
    return &panel->gameObject();
}

// Stacks the rows from the top down, moving `y` after each one, and passes each change on to the
// Settings component. The stored preferences decide which option is lit when the panel is built.
// The row and button names matter, because AddSettingsTruth looks several of them up at the end.
engine::GameObject* BuildSettingsPanel(MenuParts& parts) {
    engine::RectTransform* panel =
        UIFactory::CreateRect(parts.panels->transform(), "SettingsPanel", UIPlace::Stretch());
    engine::Ref<Settings> settings(parts.settings);
    // Reads the saved option index, or the fallback when nothing is saved. The fallbacks light
    // "buttons" for the controls (0), "high" for the graphics (2) and "2560 x 1440" for the
    // resolution (2).
    auto stored = [](const std::string& key, int fallback) { return Pluginss::PrefsStore::GetInt(key, fallback); };

    float y = -60;
    OptionRow(panel->transform(), "ControlsRow", "controls", y, {"buttons", "tilt", "steering wheel"},
              stored(PrefKeysManager::ST_MOBILE_CONTROLLER, 0), [settings](int i) {
                  if (settings) settings->SetControllerType(i);
              });
    y -= kRowHeight * 0.85f;
    OptionRow(panel->transform(), "QualityRow", "graphics", y, {"low", "medium", "high"},
              stored(PrefKeysManager::ST_QUALITY_KEY, 2), [settings](int i) {
                  if (settings) settings->SetQuality(i);
              });
    y -= kRowHeight * 0.85f;
    OptionRow(
        panel->transform(), "ResolutionRow", "resolution", y, {"1280 x 720", "1920 x 1080", "2560 x 1440"},
        stored(PrefKeysManager::ST_RESOLUTION_KEY, 2),
        [settings](int i) {
            if (settings) settings->SetResolution(i);
        },
        false);
    y -= kRowHeight * 0.85f;
    // The fallback of 40 is outside the indices 0 to 2, so with no saved value none of the three
    // buttons is lit. The listener passes the index, not the number on the button: "60" calls
    // TargetFPS(2).
    OptionRow(
        panel->transform(), "FrameRateRow", "frame rate", y, {"30", "45", "60"},
        stored(PrefKeysManager::ST_TARGET_FPS_KEY, 40),
        [settings](int i) {
            if (settings) settings->TargetFPS(i);
        },
        false);
    y -= kRowHeight * 0.85f;

    // The switches use the same three columns as the options above, at 460, 810 and 1160. The
    // first 420 units, where other rows have a caption, stay free; AddSettingsTruth puts the auto
    // attach switch there.
    engine::RectTransform* switches =
        UIFactory::CreateRect(panel->transform(), "SwitchesRow", UIPlace::At({0.5f, 1}, {0, y}, {1500, 100}));
    Switch(switches->transform(), "ShowFPSButton", "show FPS", UIPlace::At({0, 0.5f}, {460, 0}, {320, 84}), false,
           PrefKeysManager::ST_SHOW_FPS_KEY, [settings](bool on) {
               if (settings) settings->ShowFPS(on);
           });
    Switch(switches->transform(), "MusicButton", "music", UIPlace::At({0, 0.5f}, {810, 0}, {320, 84}), true,
           PrefKeysManager::ST_MUSIC_KEY, [settings](bool on) {
               if (settings) settings->BackgroundMusic(on);
           });
    Switch(switches->transform(), "SoundsButton", "sound effects", UIPlace::At({0, 0.5f}, {1160, 0}, {320, 84}), true,
           PrefKeysManager::ST_SOUNDS_KEY, [settings](bool on) {
               if (settings) settings->SoundFX(on);
           });
    y -= kRowHeight * 0.85f;

    engine::RectTransform* volumeRow =
        UIFactory::CreateRect(panel->transform(), "VolumeRow", UIPlace::At({0.5f, 1}, {0, y}, {1500, 100}));
    Caption(volumeRow->transform(), "Caption", "volume", UIPlace::At({0, 0.5f}, {0, 0}, {420, 80}));
    // Ranges from 0 to 1 and starts at 1. It spans 460 to 1480, the same width as the three option
    // columns together.
    engine::Slider* volume = UIFactory::CreateSlider(volumeRow->transform(), "VolumeSlider", 0, 1, 1,
                                                     UIPlace::At({0, 0.5f}, {460, 0}, {1020, 50}));
    parts.settings->VolumeSlider = volume;
    engine::Ref<engine::Slider> volumeRef(volume);
    // VolumeUpdate takes the slider itself, so the event's float is ignored and the listener needs
    // a Ref to the slider as well as one to the settings.
    volume->onValueChanged.AddPersistentListener([settings, volumeRef](float) {
        if (settings && volumeRef) settings->VolumeUpdate(*volumeRef);
    });
    y -= kRowHeight * 0.85f;

    engine::RectTransform* languages =
        UIFactory::CreateRect(panel->transform(), "LanguageRow", UIPlace::At({0.5f, 1}, {0, y}, {1500, 100}));
    Caption(languages->transform(), "Caption", "language", UIPlace::At({0, 0.5f}, {0, 0}, {420, 80}));
    // Written in their own languages and made with the plain CreateButton, so a player can find
    // theirs whatever language is selected. The position is the index given to ChangeLanguage, so
    // keep the order in step with the Localization asset.
    const char* names[] = {"English", "Français", "Español"};
    for (int k = 0; k < 3; ++k) {
        engine::Button* button =
            UIFactory::CreateButton(languages->transform(), std::string("Language") + std::to_string(k), names[k],
                                    UIPlace::At({0, 0.5f}, {460 + 350 * static_cast<float>(k), 0}, {320, 84}));
        button->onClick.AddPersistentListener([k] {
            // The asset is fetched at the click and can be null; then the error is logged and the
            // language stays as it was.
            if (auto* asset = Pluginss::Localization::Load())
                asset->ChangeLanguage(k);
            else
                engine::Debug::LogError("No Localization Component Found in Resources Folder");
        });
    }
    // `y` still holds the language row's -570 here, so the clock row lands at -655 and the render
    // scale row at -740. A row inserted above moves both down with it.
    AddClockSpeedRow(panel->transform(), y - kRowHeight * 0.85f);
    AddRenderScaleRow(panel->transform(), y - 2 * kRowHeight * 0.85f, settings);
    // Has to come last: it finds the resolution, language and switches rows by name and adds to
    // them, so they must already exist.
    AddSettingsTruth(panel->transform());
    return &panel->gameObject();
}

// Needs the three finished panels, since each tab stores its panel's pointer and deactivates it
// straight away. The bars become children of the canvas, outside the "Panels" rect, which is inset
// to leave room for them.
void BuildBars([[maybe_unused]] engine::Scene& scene, MenuParts& parts, engine::GameObject* career,
               engine::GameObject* delivered, engine::GameObject* settingsPanel) {
    engine::Transform& root = parts.canvas->transform();
    // The anchors span the full width of the top edge and the pivot is on that edge, so {0, 140}
    // means no extra width and a height of 140 downwards.
    engine::Image* top =
        UIFactory::CreatePanel(root, "TopBar", UIPlace{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 140}}, kBar);
    engine::GameObject& back =
        LocalizedButton(top->transform(), "BackButton", "back", UIPlace::At({0, 0.5f}, {30, 0}, {180, 84}))
            ->gameObject();
    back.AddComponent<Pluginss::BackButton>();
    // Escape works as a press of this button, unless an EscapeTarget such as the one on the job
    // details handles it first.
    back.AddComponent<engine::ButtonHotkey>()->key = engine::KeyCode::Escape;
    UIFactory::CreateText(top->transform(), "Title", "HAULWAY", 50, UIPlace::At({0, 0.5f}, {220, 0}, {300, 100}));

    auto* tabs = top->gameObject().AddComponent<Pluginss::TabsController>();
    tabs->ActiveColor = kTabActive;
    tabs->NormalColor = kTabNormal;
    struct TabSpec {
        const char* name;
        const char* id;
        engine::GameObject* panel;
    } specs[] = {{"CareerTab", "career", career},
                 {"DeliveredTab", "delivered", delivered},
                 {"SettingsTab", "settings", settingsPanel}};
    for (int i = 0; i < 3; ++i) {
        // The tabs are centred at -300, -10 and 280. At 270 wide that leaves 20 units between
        // them, and the row runs from -435 to 415.
        engine::Button* button =
            LocalizedButton(top->transform(), specs[i].name, specs[i].id,
                            Centred({0.5f, 0.5f}, {-300 + 290 * static_cast<float>(i), 0}, {270, 84}));
        // The last field is the tab's index, equal to its position in the list. The order of
        // `specs` therefore decides which tab comes first, here the career.
        tabs->Tabs.push_back({button, specs[i].panel, {}, i});
        specs[i].panel->SetActive(false);  // the tab bar shows its first tab when it starts
    }
    // Anchored to the right edge, so it spans -470 to -250 and the quit button -220 to -20. Both
    // keep clear of the tabs only on a wide enough bar.
    LocalizedButton(top->transform(), "RateButton", "rate us", UIPlace::At({1, 0.5f}, {-250, 0}, {220, 84}))
        ->gameObject()
        .AddComponent<Pluginss::RateUsButton>();
    LocalizedButton(top->transform(), "QuitButton", "quit", UIPlace::At({1, 0.5f}, {-20, 0}, {200, 84}))
        ->gameObject()
        .AddComponent<Pluginss::QuitButton>();

    engine::Image* bottom =
        UIFactory::CreatePanel(root, "NewsBar", UIPlace{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100}}, kBar);
    engine::Text* news = UIFactory::CreateText(bottom->transform(), "NewsText", "", 34, UIPlace::Stretch(10));
    auto* ticker = bottom->gameObject().AddComponent<Pluginss::NewsHeadlines>();
    ticker->text = news;
    ticker->Delay = 4;
    // The ticker gets its label and delay either way; when the resource is missing it simply has
    // no text to show, and the error says which file to restore.
    if (auto lines = engine::Resources::LoadText("news_headlines"))
        ticker->textAsset = *lines;
    else
        engine::Debug::LogError("Menu: the news headlines (assets/news_headlines.txt) are missing");
}

}  // namespace

namespace menuui {

void Localize(engine::Text& label, const std::string& id) {
    label.gameObject().AddComponent<Pluginss::LocalizedObject>()->id = id;
}

// The result is dereferenced without a check, so pass only buttons that have a "Label" child with
// a Text on it, as those from UIFactory do here.
engine::Text& LabelOf(engine::Button& button) {
    return *button.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
}

engine::Button* LocalizedButton(engine::Transform& parent, const std::string& name, const std::string& id,
                                const UIPlace& place) {
    // The keyword is also the button's first text, so an untranslated label shows the keyword and
    // not a blank. Caption does the same.
    engine::Button* button = UIFactory::CreateButton(parent, name, id, place);
    Localize(LabelOf(*button), id);
    return button;
}

engine::Text* Caption(engine::Transform& parent, const std::string& name, const std::string& id, const UIPlace& place,
                      int size) {
    engine::Text* text = UIFactory::CreateText(parent, name, id, size, place);
    Localize(*text, id);
    return text;
}

// Returns a recipe, not a tile: the lambda runs each time the prefab is instantiated. `withIcon`
// is captured by value because this call has returned by then.
engine::Prefab JobTile(bool withIcon) {
    return engine::Prefab(
        withIcon ? "UpcomingJobTile" : "DeliveredJobTile",
        [withIcon](engine::Scene&, engine::Transform* parent) -> engine::GameObject* {
            // The position and the list's growth both come from the parent, so without one there
            // is nowhere to put the tile. Callers get null and must expect it.
            if (!parent) {
                engine::Debug::LogError("JobTile: a tile needs the list it goes in");
                return nullptr;
            }
            constexpr float kTileHeight = 150, kGap = 14;
            // Counted before the new tile is added, so the first tile gets 0. Everything under the
            // parent counts, which is why the list should hold nothing but tiles.
            const float index = static_cast<float>(parent->childCount());
            // Tops are at -14, -178, -342 and so on, 164 apart (150 plus the gap of 14). The
            // anchors stretch the tile across the list, and the width of -28 leaves a margin of 14
            // on each side.
            engine::Image* tile = UIFactory::CreatePanel(
                *parent, "JobTile",
                UIPlace{{0, 1}, {1, 1}, {0.5f, 1}, {0, -kGap - index * (kTileHeight + kGap)}, {-2 * kGap, kTileHeight}},
                kCard);
            // Three tiles need 3 * 164 + 14 = 506 units. The height is only ever raised, so a list
            // that was already taller keeps its size, and removing tiles does not shrink it.
            if (auto* list = dynamic_cast<engine::RectTransform*>(parent)) {
                float needed = (index + 1) * (kTileHeight + kGap) + kGap;
                if (list->sizeDelta().y < needed) list->SetSizeDelta({list->sizeDelta().x, needed});
            }
            // The icon covers 20 to 130 from the left edge, so the texts start at 150 beside it,
            // or at 30 when there is none.
            float left = withIcon ? 150 : 30;
            if (withIcon)
                UIFactory::CreateImage(tile->transform(), "Icon", {}, UIPlace::At({0, 0.5f}, {20, 0}, {110, 110}));
            engine::Text* title = UIFactory::CreateText(tile->transform(), "TitleText", "", 40,
                                                        UIPlace::At({0, 1}, {left, -10}, {900, 60}));
            title->alignment = engine::TextAnchor::MiddleLeft;
            engine::Transform* detailsParent = &tile->transform();
            if (withIcon) detailsParent = UIFactory::CreateRect(tile->transform(), "Details", UIPlace::Stretch());
            engine::Text* details = UIFactory::CreateText(*detailsParent, "DetailsText", "", 32,
                                                          UIPlace::At({0, 0}, {left, 15}, {1000, 60}));
            details->alignment = engine::TextAnchor::MiddleLeft;
            engine::Button* go =
                LocalizedButton(tile->transform(), "SelectButton", "go", UIPlace::At({1, 0.5f}, {-20, 0}, {200, 100}));
            // LocalizedButton has just put the LocalizedObject on this label, so the lookup finds
            // it.
            LabelOf(*go).gameObject().GetComponent<Pluginss::LocalizedObject>()->CapitalWord = true;  // "GO"
            return &tile->gameObject();
        });
}

}  // namespace menuui

// Registers the work as separate stages instead of doing it in one go. The panel pointers are read
// when a stage runs, not when it is registered, so the bars stage sees what the earlier stages
// stored.
void BuildMenuScene(engine::SceneBuild& build) {
    engine::Scene& scene = build.scene;
    // Shared ownership keeps this data alive for as long as one of the stage lambdas exists, even
    // after this function has returned. The scene is captured by reference and must outlive the
    // stages.
    auto parts = std::make_shared<MenuParts>();
    auto career = std::make_shared<engine::GameObject*>(nullptr);
    auto delivered = std::make_shared<engine::GameObject*>(nullptr);
    auto settings = std::make_shared<engine::GameObject*>(nullptr);
    build.Stage(1.0f, [&scene, parts] { BuildServices(scene, *parts); });
    build.Stage(1.0f, [&scene, parts, career] { *career = BuildCareerPanel(scene, *parts); });
    build.Stage(1.0f, [&scene, parts, delivered] { *delivered = BuildDeliveredPanel(scene, *parts); });
    build.Stage(1.0f, [parts, settings] { *settings = BuildSettingsPanel(*parts); });
    build.Stage(1.0f, [&scene, parts, career, delivered, settings] {
        BuildBars(scene, *parts, *career, *delivered, *settings);
        // The details overlay draws above the bars.
        if (engine::Transform* details = parts->canvas->transform().Find("JobDetails")) details->SetAsLastSibling();
        AddMenuPlayer(scene, *parts->canvas);
    });
    // From here on the screens build on the finished menu. The training and track builder stages
    // find the canvas and career panel by name, so they must stay behind the stages that create
    // them.
    build.Stage(1.0f, [&scene, parts] { BuildMenuGarage(scene, *parts->canvas); });
    build.Stage(1.0f, [parts] { BuildMenuMarket(*parts->canvas, parts->holder); });
    build.Stage(1.0f, [&scene] {
        AddTrainingScreen(scene);
        AddMenuTutorials(scene);
    });
    build.Stage(0.2f, [&scene] { AddTrackBuilderEntry(scene); });
}
