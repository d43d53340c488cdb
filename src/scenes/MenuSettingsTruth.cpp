/*
 * Adds components to settings rows that already exist, so that they show the real state: a marker
 * for the window size, a highlight for the language in use and one more switch. Rows and buttons
 * are found by the names BuildSettingsPanel gave them, so renaming one there breaks the lookup
 * here. Missing rows are logged, and the function stops at that point.
 */
#include "scenes/MenuSettingsTruth.h"

#include <string>

#include "core/PrefKeysManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIFactory.h"
#include "scenes/MenuScene.h"
#include "shell/SettingsTruth.h"
#include "shell/ToggleButtonControl.h"

using engine::UIFactory;
using engine::UIPlace;

namespace {

// The same two colours as the option buttons in MenuScene.cpp; change both places together.
constexpr engine::Color kOn{0.29f, 0.69f, 0.37f, 1};
constexpr engine::Color kOff{0.3f, 0.33f, 0.4f, 1};

// Returns null when the button or its label is not there, so the marker can receive an empty Ref.
engine::Text* LabelUnder(engine::Transform& row, const std::string& button) {
    engine::Transform* b = row.Find(button + "/Label");
    return b ? b->gameObject().GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void AddSettingsTruth(engine::Transform& panel) {
    engine::Transform* resolution = panel.Find("ResolutionRow");
    engine::Transform* languages = panel.Find("LanguageRow");
    // Returning here also skips the auto attach switch further down, though that needs neither
    // row.
    if (!resolution || !languages) {
        engine::Debug::LogError("Settings: no resolution or language row to mark");
        return;
    }

    auto* marker = resolution->gameObject().AddComponent<WindowSizeMarker>();
    // Must match the resolution row's options in order and value, since entry i is paired with the
    // label of option i.
    const int sizes[3][2] = {{1280, 720}, {1920, 1080}, {2560, 1440}};
    for (int i = 0; i < 3; ++i)
        marker->Options.push_back(
            {engine::Ref<engine::Text>(LabelUnder(*resolution, "ResolutionRowOption" + std::to_string(i))), sizes[i][0],
             sizes[i][1]});
    engine::Text* note =
        UIFactory::CreateText(*resolution, "WindowSize", "", 24, UIPlace::At({0, 0.5f}, {0, -44}, {420, 34}));
    note->color = {0.7f, 0.75f, 0.8f, 1};
    marker->Note = engine::Ref<engine::Text>(note);

    auto* highlight = languages->gameObject().AddComponent<ActiveLanguageHighlight>();
    // Added in index order, so entry k is the button that selects language k.
    for (int k = 0; k < 3; ++k)
        if (engine::Transform* b = languages->Find("Language" + std::to_string(k)))
            highlight->Buttons.emplace_back(b->gameObject().GetComponent<engine::Image>());
    highlight->ActiveColor = kOn;
    highlight->InactiveColor = kOff;

    // Automatic coupling, off unless the player turns it on: a switch in the free caption
    // column of the row of switches.
    engine::Transform* switches = panel.Find("SwitchesRow");
    // The marker and the highlight are already in place by now and stay.
    if (!switches) {
        engine::Debug::LogError("Settings: no row of switches for auto attach");
        return;
    }
    engine::Button* button = menuui::LocalizedButton(*switches, "AutoAttachButton", "auto attach",
                                                     UIPlace::At({0, 0.5f}, {60, 0}, {340, 84}));
    // No listener is attached: the toggle's saved preference is the switch's whole effect here.
    auto* toggle = button->gameObject().AddComponent<Pluginss::ToggleButtonControl>();
    toggle->ActiveColor = kOn;
    toggle->DeactiveColor = kOff;
    toggle->CurrentStatus = false;
    toggle->SaveStatus = true;
    toggle->prefsKey = Pluginss::PrefKeysManager::ST_AUTO_ATTACH_KEY;
}
