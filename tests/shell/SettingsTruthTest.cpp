// The settings screen shows the real state: the language in use lit whoever changed it, the
// window's real size marked.
#include <gtest/gtest.h>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIFactory.h"
#include "shell/SettingsTruth.h"
#include "support/ShellFixture.h"

namespace {

class SettingsTruthTest : public shelltest::ShellScene {};

TEST_F(SettingsTruthTest, LanguageInUseIsLitAndWindowSizeIsMarked) {
    Pluginss::Localization::Load();
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
    auto* highlight = Create("Languages", &canvas->transform())->AddComponent<ActiveLanguageHighlight>();
    std::vector<engine::Image*> buttons;
    for (int k = 0; k < 3; ++k) {
        buttons.push_back(engine::UIFactory::CreatePanel(canvas->transform(), "Language" + std::to_string(k)));
        // The position in Buttons is the language index: ChangeLanguage(2) below has to light
        // buttons[2]. The list must stay in the order of the languages.
        highlight->Buttons.emplace_back(buttons.back());
    }
    auto* marker = Create("Resolution", &canvas->transform())->AddComponent<WindowSizeMarker>();
    const int sizes[3][2] = {{1280, 720}, {1920, 1080}, {2560, 1440}};
    std::vector<engine::Text*> labels;
    for (auto& s : sizes) {
        // The labels start empty, so the "1280 x 720" expected later can only come from the
        // marker, which builds it from the width and height stored in the option.
        labels.push_back(engine::UIFactory::CreateText(canvas->transform(), "Option", ""));
        marker->Options.push_back({engine::Ref<engine::Text>(labels.back()), s[0], s[1]});
    }
    marker->Note = engine::Ref<engine::Text>(engine::UIFactory::CreateText(canvas->transform(), "Note", ""));
    Frames(1);
    // The test picks no language before this check, so it relies on index 0 being current after
    // Load.
    EXPECT_EQ(buttons[0]->color, highlight->ActiveColor);
    // No frame runs between this call and the checks, so the highlight has to react to the change
    // itself; repainting on the next frame would be too late.
    Pluginss::Localization::Load()->ChangeLanguage(2);  // from anywhere, not only these buttons
    EXPECT_EQ(buttons[2]->color, highlight->ActiveColor);
    EXPECT_EQ(buttons[0]->color, highlight->InactiveColor);

    engine::Screen::SetActualSize(1280, 720);
    Frames(1);
    EXPECT_EQ(labels[0]->text, std::string("1280 x 720") + WindowSizeMarker::Mark);
    EXPECT_EQ(labels[1]->text, "1920 x 1080");
    EXPECT_EQ(marker->Note->text, "window 1280 x 720");
    engine::Screen::SetActualSize(1000, 700);  // a size none of the choices has
    Frames(1);
    // The first option carried the mark a frame ago, so this also proves that an old mark is taken
    // off when the size stops matching.
    for (engine::Text* l : labels) EXPECT_EQ(l->text.find(WindowSizeMarker::Mark), std::string::npos);
    EXPECT_EQ(marker->Note->text, "window 1000 x 700");
}

}  // namespace
