/*
 * Adds one row to a settings panel: three render scale buttons of which one can be chosen, and a
 * separate switch for dynamic resolution. The starting states are read from the stored
 * preferences, while later changes go through the Settings component, reached by a checked Ref in
 * each listener.
 */
#include "scenes/MenuRenderScaleSetting.h"

#include <string>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/ui/UIFactory.h"
#include "scenes/MenuScene.h"
#include "shell/Settings.h"
#include "shell/ToggleButtonControl.h"
#include "shell/ToggleButtonsGroup.h"

using engine::UIFactory;
using engine::UIPlace;

namespace {
constexpr engine::Color kOn{0.29f, 0.69f, 0.37f, 1}, kOff{0.3f, 0.33f, 0.4f, 1};
constexpr int kPercents[] = {50, 75, 100};
}  // namespace

// The row hangs from the panel's top edge, so a negative y moves it down.
void AddRenderScaleRow(engine::Transform& panel, float y, engine::Ref<Settings> settings) {
    using Pluginss::PrefKeysManager;
    engine::RectTransform* row =
        UIFactory::CreateRect(panel, "RenderScaleRow", UIPlace::At({0.5f, 1}, {0, y}, {1500, 100}));
    menuui::Caption(row->transform(), "Caption", "render scale", UIPlace::At({0, 0.5f}, {0, 0}, {420, 80}));
    // The options in a group of their own, so the dynamic switch beside them is not one of them.
    engine::RectTransform* options = UIFactory::CreateRect(row->transform(), "Options", UIPlace::Stretch());
    options->gameObject().AddComponent<Pluginss::ToggleButtonsGroup>();
    // With nothing stored, 100 counts as the choice. A stored value outside the list, such as 60,
    // would leave all three buttons off.
    const int stored = Pluginss::PrefsStore::GetInt(PrefKeysManager::ST_RENDER_SCALE_KEY, 100);
    float x = 460;
    for (int percent : kPercents) {
        engine::Button* option =
            UIFactory::CreateButton(options->transform(), "RenderScale" + std::to_string(percent),
                                    std::to_string(percent) + " %", UIPlace::At({0, 0.5f}, {x, 0}, {200, 84}));
        // Buttons 200 wide with gaps of 20 start at 460, 680 and 900; the last ends at 1100,
        // before the dynamic switch at 1160.
        x += 220;
        auto* toggle = option->gameObject().AddComponent<Pluginss::ToggleButtonControl>();
        toggle->isGrouped = true;
        toggle->ActiveColor = kOn;
        toggle->DeactiveColor = kOff;
        toggle->CurrentStatus = percent == stored;
        toggle->OnActive.AddPersistentListener([settings, percent] {
            if (settings) settings->SetRenderScale(percent);
        });
    }
    engine::Button* dynamic = menuui::LocalizedButton(row->transform(), "DynamicResolutionButton", "dynamic",
                                                      UIPlace::At({0, 0.5f}, {1160, 0}, {320, 84}));
    // Not grouped, so this switch can be turned off by itself and needs a listener for each
    // direction, where the scale buttons only report being chosen.
    auto* toggle = dynamic->gameObject().AddComponent<Pluginss::ToggleButtonControl>();
    toggle->ActiveColor = kOn;
    toggle->DeactiveColor = kOff;
    toggle->CurrentStatus = Pluginss::PrefsStore::GetBoolOrDefault(PrefKeysManager::ST_DYNAMIC_RESOLUTION_KEY, false);
    toggle->OnActive.AddPersistentListener([settings] {
        if (settings) settings->SetDynamicResolution(true);
    });
    toggle->OnDeactive.AddPersistentListener([settings] {
        if (settings) settings->SetDynamicResolution(false);
    });
}
