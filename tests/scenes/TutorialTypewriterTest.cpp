// Tutorial lines are typed out: a new line replaces the one still typing, and a language change
// while it types shows the whole line in the new language.
#include <gtest/gtest.h>

#include "components/TypewriterText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "scenes/TutorialTypewriter.h"
#include "support/ShellFixture.h"

namespace {

class TutorialTypewriterTest : public shelltest::ShellScene {
protected:
    void SetUp() override {
        ShellScene::SetUp();
        ASSERT_NE(Pluginss::Localization::Load(), nullptr);
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        label = engine::UIFactory::CreateText(canvas->transform(), "InstructionsText", "");
    }
    void TearDown() override {
        // ALanguageChangeWhileTypingShowsTheWholeNewLine leaves the language at index 1, so it
        // goes back to 0 here, before the shell scene is torn down.
        Pluginss::Localization::Load()->ChangeLanguage(0);
        ShellScene::TearDown();
    }
    engine::Text* label = nullptr;
};

TEST_F(TutorialTypewriterTest, ANewLineReplacesTheOneStillTyping) {
    ShowTypedLine(*label, "Back up slowly: the trailer is right behind you.");
    Frames(5);
    // Five frames give five characters, the trailing space included, so the typing runs at one
    // character a frame. The replacement line starts again from its own first character: three
    // frames give "Alm".
    EXPECT_EQ(label->text, "Back ");
    ShowTypedLine(*label, "Almost there.");
    Frames(3);
    EXPECT_EQ(label->text, "Alm");
    // The line has 13 characters and 3 are out, so 30 frames more than cover the other 10.
    Frames(30);
    EXPECT_EQ(label->text, "Almost there.");
    // Both ShowTypedLine calls must share one TypewriterText; a second one would write to the same
    // label.
    EXPECT_EQ(label->gameObject().GetComponents<TypewriterText>().size(), 1u);
}

TEST_F(TutorialTypewriterTest, ALanguageChangeWhileTypingShowsTheWholeNewLine) {
    ShowTypedLine(*label, "Tap SETTINGS: controls, graphics, sound and language.");
    Frames(4);
    Pluginss::Localization::Load()->ChangeLanguage(1);
    Frames(60);
    EXPECT_EQ(label->text, "Touchez PARAMÈTRES : commandes, graphismes, son et langue.");
}

}  // namespace
