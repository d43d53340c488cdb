/*
 * Builds a caption and one grouped toggle button per entry of the multiplier enum's table, marks
 * the stored value's button and stores a new value when a button turns active.
 */
#include "scenes/MenuClockSetting.h"

#include <string>

#include "driving/GameTimeManager.h"
#include "platform/engine/EnumNames.h"
#include "platform/ui/UIFactory.h"
#include "scenes/MenuScene.h"
#include "shell/ToggleButtonControl.h"
#include "shell/ToggleButtonsGroup.h"

using engine::UIFactory;
using engine::UIPlace;

void AddClockSpeedRow(engine::Transform& panel, float y) {
    using M = GameTimeManager::TimeMultiplier;
    engine::RectTransform* row =
        UIFactory::CreateRect(panel, "ClockSpeedRow", UIPlace::At({0.5f, 1}, {0, y}, {1500, 100}));
    row->gameObject().AddComponent<Pluginss::ToggleButtonsGroup>();
    menuui::Caption(row->transform(), "Caption", "clock speed", UIPlace::At({0, 0.5f}, {0, 0}, {420, 80}));
    const M stored = GameTimeManager::StoredMultiplier();
    // Options start to the right of the 420 wide caption. The step of 148 leaves 12 between
    // buttons 136 wide: 460, 608, 756 and so on, so a longer enum needs a wider row.
    float x = 460;
    for (const auto& [value, name] : engine::EnumTable<M>::entries) {
        engine::Button* option = UIFactory::CreateButton(row->transform(), "ClockSpeed" + std::string(name),
                                                         std::string(name), UIPlace::At({0, 0.5f}, {x, 0}, {136, 84}));
        x += 148;
        auto* toggle = option->gameObject().AddComponent<Pluginss::ToggleButtonControl>();
        toggle->isGrouped = true;
        toggle->ActiveColor = {0.29f, 0.69f, 0.37f, 1};
        toggle->DeactiveColor = {0.3f, 0.33f, 0.4f, 1};
        toggle->CurrentStatus = value == stored;
        // Each listener keeps its own copy of the value, since the loop's binding changes meaning
        // with every pass.
        toggle->OnActive.AddPersistentListener([v = value] { GameTimeManager::StoreMultiplier(v); });
    }
}
