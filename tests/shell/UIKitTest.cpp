/*
 * Builds menu widgets in a test scene, presses their buttons or calls them directly, and checks
 * the result: which objects are active, image colours, label text, saved prefs and raised events.
 * The common fixture makes scene objects, and two fixtures derived from it add factories that wire
 * event counters to toggles and faders. Several tests create an object inactive, fill in its
 * fields and then activate it, so that start-up code finds them set. Effects that must happen
 * inside a call are checked with no frame in between, while fades and timed text are advanced with
 * Frames or Step.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/PrefsStore.h"
#include "platform/engine/Application.h"
#include "platform/engine/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/BackButton.h"
#include "shell/LSChecker.h"
#include "shell/NewsHeadlines.h"
#include "shell/QuitButton.h"
#include "shell/RateUsButton.h"
#include "shell/TabsController.h"
#include "shell/ToggleButtonControl.h"
#include "shell/ToggleButtonsGroup.h"
#include "shell/UIButton.h"
#include "shell/UIScreenFader.h"
#include "support/ShellFixture.h"

using namespace Pluginss;
using engine::Color;

namespace {

constexpr Color kOn{0, 1, 0, 1};
constexpr Color kOff{1, 0, 0, 1};

class UIKitTest : public shelltest::ShellScene {
protected:
    // The image sits on the same object as the button because the tab test reads the tab's colour
    // from there.
    engine::Button* MakeButton(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject* go = CreateUI(name, parent);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
};

// ---- tabs ----

TEST_F(UIKitTest, TabsShowOnePanelAndSelectingTheActiveOneChangesNothingElse) {
    engine::GameObject* bar = CreateUI("Tabs");
    // Kept inactive until the tabs and ActiveOnStart are filled in, so the controller does not
    // start with an empty list.
    bar->SetActive(false);
    auto* tabs = bar->AddComponent<TabsController>();
    tabs->ActiveColor = kOn;
    tabs->NormalColor = kOff;
    std::vector<engine::GameObject*> panels;
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        buttons.push_back(MakeButton("Tab" + std::to_string(i), &bar->transform()));
        panels.push_back(CreateUI("Panel" + std::to_string(i)));
        // Every panel starts hidden, so the one found active after the first frame was shown by
        // the controller.
        panels.back()->SetActive(false);
        tabs->Tabs.push_back({buttons.back(), panels.back(), {}, 0});
    }
    tabs->ActiveOnStart = 1;
    bar->SetActive(true);
    Frames(1);
    EXPECT_EQ((std::vector{panels[0]->activeSelf(), panels[1]->activeSelf(), panels[2]->activeSelf()}),
              (std::vector{false, true, false}));
    EXPECT_EQ(buttons[1]->GetComponent<engine::Image>()->color, kOn);
    EXPECT_EQ(buttons[0]->GetComponent<engine::Image>()->color, kOff);

    buttons[2]->Press();
    EXPECT_EQ(tabs->CurrentActive, 2);
    EXPECT_TRUE(panels[2]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf());

    panels[0]->SetActive(true);  // something else showed a second panel
    // Tab 2 is already current, so the call has to return early. A full refresh would hide
    // panels[0] again and fail the next check.
    tabs->SetTab(2);
    EXPECT_TRUE(panels[0]->activeSelf()) << "the tab already showing: nothing else is touched";
    // With three tabs the valid indexes are 0 to 2. Both 7 and -1 have to be ignored, leaving
    // CurrentActive at 2.
    tabs->SetTab(7);
    tabs->SetTab(-1);
    EXPECT_EQ(tabs->CurrentActive, 2);
}

// ---- on/off buttons ----

struct ToggleEvents {
    int on = 0, off = 0;
};

class ToggleTest : public UIKitTest {
protected:
    // Builds a toggle on an inactive object and activates it last. The listeners keep a reference
    // to events, so the caller's counters must outlive any press. No Button is added here, which
    // lets the first test check that the control supplies its own.
    ToggleButtonControl* MakeToggle(const std::string& name, engine::Transform* parent, ToggleEvents& events,
                                    bool grouped = false, bool status = true) {
        engine::GameObject* go = CreateUI(name, parent);
        go->SetActive(false);
        go->AddComponent<engine::Image>();
        auto* toggle = go->AddComponent<ToggleButtonControl>();
        toggle->ActiveColor = kOn;
        toggle->DeactiveColor = kOff;
        // Only the on sprite is set. Switching off therefore has no sprite to show, and the image
        // is expected to end up with none.
        toggle->ActiveSprite = engine::Sprite::Rectangle("on");
        toggle->isGrouped = grouped;
        toggle->CurrentStatus = status;
        toggle->OnActive.AddPersistentListener([&events] { ++events.on; });
        toggle->OnDeactive.AddPersistentListener([&events] { ++events.off; });
        go->SetActive(true);
        return toggle;
    }
};

TEST_F(ToggleTest, AClickRaisesTheEventBeforeTheStateChangesAndSavesIt) {
    ToggleEvents events;
    ToggleButtonControl* toggle = MakeToggle("Music", nullptr, events);
    // MakeToggle has already activated the object, but no frame has run yet, so this is still in
    // time: after the first frame the status is saved as "true".
    toggle->SaveStatus = true;
    bool seenStatus = false;
    std::string seenSaved;
    // Takes a snapshot from inside the event. While OnDeactive runs, the status is still true and
    // the pref still "true"; both read false only once Press has returned. Listeners that read the
    // toggle depend on this order.
    toggle->OnDeactive.AddListener([&] {
        seenStatus = toggle->CurrentStatus;
        seenSaved = PrefsStore::GetString("btnmusictoggle", "absent");
    });
    Frames(1);
    ASSERT_NE(toggle->button(), nullptr) << "a button is added when the object has none";
    EXPECT_EQ(toggle->image()->color, kOn);
    EXPECT_EQ(events.on + events.off, 0) << "nothing is raised at start";
    // The test sets no prefsKey, so the key comes from the object's name: "Music" is saved under
    // "btnmusictoggle". Renaming the object would change where the state is stored.
    EXPECT_EQ(PrefsStore::GetString("btnmusictoggle"), "true");

    toggle->button()->Press();
    EXPECT_EQ(events.off, 1);
    EXPECT_TRUE(seenStatus);
    EXPECT_EQ(seenSaved, "true");
    EXPECT_FALSE(toggle->CurrentStatus);
    EXPECT_EQ(PrefsStore::GetString("btnmusictoggle"), "false");
    EXPECT_EQ(toggle->image()->color, kOff);
    EXPECT_FALSE(toggle->image()->sprite) << "no off sprite: the image's sprite is cleared";
}

TEST_F(ToggleTest, ASavedStateIsRestoredAtStartWithoutEvents) {
    // Stored before the toggle exists. Unlike MakeToggle, the code below sets SaveStatus and
    // prefsKey before activation and leaves CurrentStatus alone, so the first frame has the saved
    // value to restore.
    PrefsStore::SetBool("sfx", false);
    ToggleEvents events;
    engine::GameObject* go = CreateUI("Sfx");
    go->SetActive(false);
    go->AddComponent<engine::Image>();
    auto* toggle = go->AddComponent<ToggleButtonControl>();
    toggle->SaveStatus = true;
    toggle->prefsKey = "sfx";
    toggle->DeactiveColor = kOff;
    toggle->OnDeactive.AddPersistentListener([&events] { ++events.off; });
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(toggle->CurrentStatus);
    EXPECT_EQ(toggle->image()->color, kOff);
    EXPECT_EQ(events.off, 0);
}

TEST_F(ToggleTest, ThreeGroupedTogglesActLikeRadioButtons) {
    engine::GameObject* row = CreateUI("Row");
    // The row stays inactive until its three toggles exist, so the group can count them all in the
    // first frame. Their myindex follows the order of creation.
    row->SetActive(false);
    auto* group = row->AddComponent<ToggleButtonsGroup>();
    ToggleEvents events[3];
    ToggleButtonControl* toggles[3];
    for (int i = 0; i < 3; ++i)
        toggles[i] = MakeToggle("Option" + std::to_string(i), &row->transform(), events[i], true, i == 0);
    row->SetActive(true);
    Frames(1);
    EXPECT_EQ(group->MemberCount(), 3u);
    EXPECT_EQ(toggles[2]->myindex, 2);
    toggles[1]->ChangeStatus(true);

    toggles[2]->button()->Press();
    EXPECT_EQ(group->CurrentIndex, 2);
    EXPECT_EQ((std::vector{toggles[0]->CurrentStatus, toggles[1]->CurrentStatus, toggles[2]->CurrentStatus}),
              (std::vector{false, false, true}));
    EXPECT_EQ(toggles[0]->image()->color, kOff);
    // Members switched off because another was chosen change silently: Option0 started on and
    // Option1 was turned on above, yet both off counters stay 0. Only the pressed member raises an
    // event.
    EXPECT_EQ((std::vector{events[0].off, events[1].off, events[2].on}), (std::vector{0, 0, 1}));
    // A second press on the chosen member does not turn it off, so the group keeps a selection.
    toggles[2]->button()->Press();
    EXPECT_EQ(events[2].on, 2) << "a member already on raises OnActive again";
    EXPECT_TRUE(toggles[2]->CurrentStatus);
}

// ---- fader ----

class FaderTest : public UIKitTest {
protected:
    // Counts the four fade events in fixture members, which start at zero for each test. The first
    // child is what gets faded; with withChild false there is none, and child stays null.
    UIScreenFader* MakeFader(bool withChild = true) {
        engine::GameObject* go = CreateUI("Fader");
        if (withChild) child = CreateUI("Screen", &go->transform());
        go->SetActive(false);
        auto* fader = go->AddComponent<UIScreenFader>();
        fader->StartFadeInEvent.AddPersistentListener([this] { ++startIn; });
        fader->fadeInEvent.AddPersistentListener([this] { ++endIn; });
        fader->StartFadeOutEvent.AddPersistentListener([this] { ++startOut; });
        fader->fadeOutEvent.AddPersistentListener([this] { ++endOut; });
        go->SetActive(true);
        return fader;
    }
    engine::GameObject* child = nullptr;
    int startIn = 0, endIn = 0, startOut = 0, endOut = 0;
};

TEST_F(FaderTest, FadeInAtSixtyFramesASecondCoversAShareOfWhatIsLeftEachFrame) {
    UIScreenFader* fader = MakeFader();
    Frames(1);
    auto* group = child->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the first child gets a canvas group";
    fader->FadeIn();
    EXPECT_EQ(startIn, 1);
    Frames(1);
    // Each frame covers 2/60 of the distance left to 100. The first gives 100 * 2/60 = 3.33, the
    // second adds 96.67 * 2/60 = 3.22 and reaches 6.56. The canvas group gets the same value
    // divided by 100.
    EXPECT_NEAR(fader->alphaValue(), 100.0f * 2 / 60, 1e-3f);
    EXPECT_NEAR(group->alpha, 2.0f / 60, 1e-5f);

    int frames = 1;
    // At this rate 99 is passed after about 136 frames. The limit of 2000 turns a stalled fade
    // into a failed check instead of an endless loop.
    while (fader->alphaValue() < 99 && frames < 2000) {
        Frames(1);
        ++frames;
    }
    ASSERT_GE(fader->alphaValue(), 99.0f) << "the fade-in stalled after " << frames << " frames";
    EXPECT_EQ(endIn, 0) << "reaching 99 is not yet the end";
    EXPECT_LT(fader->alphaValue(), 100.0f);
    // Covering a share of the rest never quite arrives at 100. The fader therefore ends the fade
    // in the frame after 99 is reached: it sets exactly 100 and raises fadeInEvent once.
    Frames(1);
    EXPECT_EQ(endIn, 1);
    EXPECT_FLOAT_EQ(fader->alphaValue(), 100.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_GT(frames, 100) << "the fade slows towards its end";

    fader->FadeIn();
    Frames(5);
    EXPECT_EQ(startIn, 1) << "FadeIn at full opacity does nothing";
    fader->FadeOut();
    // The frame count carries on from the fade-in, so both fades share the limit of 2000.
    while (endOut == 0 && frames < 2000) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(startOut, 1);
    EXPECT_FLOAT_EQ(fader->alphaValue(), 0.0f);
    fader->FadeOut();
    EXPECT_EQ(startOut, 1) << "FadeOut at zero does nothing";
    EXPECT_TRUE(child->activeSelf()) << "without disableAndEnableAfterFade the screen stays on";
}

TEST_F(FaderTest, DisableAndEnableAfterFadeShowsAndHidesTheScreenAndShowHideAreDirect) {
    UIScreenFader* fader = MakeFader();
    fader->disableAndEnableAfterFade = true;
    // Fast enough for the fade-out to finish within one Step(2), as endOut shows.
    fader->Speed = 20;
    // The screen is hidden before the fader's first frame, and the fader still has to find it and
    // turn it on. It is checked one frame into the fade, so it must appear at the beginning, not
    // at the end.
    child->SetActive(false);
    Frames(1);
    fader->FadeIn();
    Frames(1);
    EXPECT_TRUE(child->activeSelf());
    Step(2);
    fader->FadeOut();
    Step(2);
    EXPECT_EQ(endOut, 1);
    EXPECT_FALSE(child->activeSelf());
    // Show and Hide are checked with no frame in between, so they have to switch the screen at
    // once.
    fader->Show();
    EXPECT_TRUE(child->activeSelf());
    fader->Hide();
    EXPECT_FALSE(child->activeSelf());
}

TEST_F(FaderTest, FadeInOnStartAndAFaderWithNothingToFade) {
    engine::GameObject* go = CreateUI("Auto");
    CreateUI("Screen", &go->transform());
    go->SetActive(false);
    auto* automatic = go->AddComponent<UIScreenFader>();
    automatic->FadeInOnStart = true;
    int started = 0, startEvent = 0;
    automatic->StartFadeInEvent.AddPersistentListener([&] { ++started; });
    // Adding started, not 1, records the order: the sum is 1 if the fade had already begun, and 0
    // if OnStartEvent came first.
    automatic->OnStartEvent.AddPersistentListener([&] { startEvent += started; });
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(startEvent, 1) << "OnStartEvent comes after the fade began";
    EXPECT_TRUE(automatic->isFadingIn());

    // With no child, FadeIn has to give up before raising StartFadeInEvent. The first fader counts
    // in its own local variables, so startIn belongs to this one alone.
    UIScreenFader* empty = MakeFader(false);
    Frames(1);
    empty->FadeIn();
    Frames(10);
    EXPECT_EQ(startIn, 0);
    EXPECT_FLOAT_EQ(empty->alphaValue(), 0.0f);
}

// ---- news ticker ----

TEST_F(UIKitTest, NewsTickerSplitsAtLineFeedsAndShowsARandomLineEveryDelay) {
    // A fixed seed makes the draws repeat from run to run; without it, the check that all four
    // lines turn up could fail by chance.
    engine::Random::InitState(5);
    engine::GameObject* go = CreateUI("News");
    go->SetActive(false);
    auto* label = go->AddComponent<engine::Text>();
    auto* news = go->AddComponent<NewsHeadlines>();
    news->textAsset = "first\r\n\nthird\nfourth";
    news->text = label;
    news->Delay = 2;
    go->SetActive(true);
    Frames(1);
    // Only the line feed splits. The carriage return stays on "first", and the two line feeds in a
    // row leave an empty headline between them, which is kept.
    EXPECT_EQ(news->Lines(), (std::vector<std::string>{"first\r", "", "third", "fourth"}));
    std::vector<std::string> shown{label->text};
    for (int i = 0; i < 40; ++i) {
        Step(2);
        shown.push_back(label->text);
        EXPECT_EQ(label->text, news->CurrentHeadline());
        EXPECT_EQ(news->Lines()[static_cast<std::size_t>(news->Current())], label->text);
    }
    // std::unique drops only equal neighbours, so the 41 samples are sorted first. The four lines
    // differ, so four distinct values mean that each was shown.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::unique(shown.begin(), shown.end()) - shown.begin(), 4) << "every line turns up, repeats allowed";

    // Every step below lasts a full Delay, so a ticker still running would get ten chances to
    // change the label.
    news->StopHeadlines();
    std::string stopped = label->text;
    for (int i = 0; i < 10; ++i) {
        Step(2);
        EXPECT_EQ(label->text, stopped);
    }

    engine::GameObject* emptyObject = CreateUI("Empty");
    // With no text set, the list holds one empty line rather than none, so there is still a line
    // to pick.
    auto* empty = emptyObject->AddComponent<NewsHeadlines>();
    Frames(1);
    EXPECT_EQ(empty->Lines(), std::vector<std::string>{""});
}

// ---- back, quit, rate ----

TEST_F(UIKitTest, BackButtonLoadsThePreviousBuildIndexDirectly) {
    for (int i = 0; i < 4; ++i) {
        const int index = i;
        engine::SceneManager::AddToBuild(index, "S" + std::to_string(index), [index](engine::SceneBuild& b) {
            b.Stage(1, [&s = b.scene, index] {
                engine::GameObject* go = s.CreateGameObject<engine::RectTransform>("Back");
                go->AddComponent<engine::Image>();
                // The test adds no Button, yet presses one later, so BackButton has to bring it.
                go->AddComponent<BackButton>();
            });
        });
    }
    // The target is the build index minus one, stopping at 0: scene 3 leads to 2, and scene 0
    // leads back to itself.
    struct Case {
        int from, to;
    } cases[] = {{0, 0}, {3, 2}, {2, 1}, {1, 0}};
    for (const auto& c : cases) {
        engine::SceneManager::LoadScene(c.from);
        Frames(1);
        ASSERT_EQ(ActiveIndex(), c.from);
        auto* back = engine::FindObjectOfType<BackButton>();
        ASSERT_NE(back, nullptr);
        // Cleared so that the message found below comes from this press and not from an earlier
        // case.
        log->Clear();
        back->GetComponent<engine::Button>()->Press();
        // The message is there straight after the press, while the new scene is checked only after
        // a frame has run.
        EXPECT_TRUE(log->Contains("Going To =" + std::to_string(c.to)));
        Frames(1);
        EXPECT_EQ(ActiveIndex(), c.to) << c.from;
    }
}

TEST_F(UIKitTest, ButtonWiringComesAndGoesWithTheComponent) {
    engine::GameObject* go = CreateUI("Quit");
    auto* quit = go->AddComponent<QuitButton>();
    auto* button = go->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    // Wiring follows the enabled state at once, with no frame in between: disabling takes the
    // listener off the button, and enabling puts it back.
    quit->SetEnabled(false);
    button->Press();
    EXPECT_FALSE(engine::Application::isQuitRequested()) << "disabled: its listener is gone";
    quit->SetEnabled(true);
    button->Press();
    EXPECT_TRUE(engine::Application::isQuitRequested());

    engine::GameObject* rateObject = CreateUI("Rate");
    rateObject->AddComponent<engine::Image>();
    rateObject->AddComponent<RateUsButton>();
    // The address is logged as soon as the component is added, before any press. Pressing then
    // opens it exactly once.
    EXPECT_TRUE(log->Contains("Rate us Sat at = market://details?id=" + engine::Application::identifier()));
    rateObject->GetComponent<engine::Button>()->Press();
    ASSERT_EQ(engine::Application::openedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::openedUrls()[0], "market://details?id=com.haulway.truckgame");
}

TEST_F(UIKitTest, ShowHideButtonFlipsListedObjectsOncePerListing) {
    engine::GameObject* a = Create("A");
    engine::GameObject* b = Create("B");
    b->SetActive(false);
    engine::GameObject* go = CreateUI("UIButton");
    go->SetActive(false);
    auto* uiButton = go->AddComponent<UIButton>();
    uiButton->Toggle = true;
    // Each entry flips its object once. a goes from on to off; b, listed twice, goes from off to
    // on and back to off.
    uiButton->objects = {a, b, b};
    go->SetActive(true);
    uiButton->button()->Press();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf()) << "listed twice: flipped twice";

    uiButton->Toggle = false;
    // With Toggle off, the two lists are applied in a fixed order. b is in both and ends hidden
    // because objectsOff comes second; the reverse order would leave it visible.
    uiButton->objectsOn = {a, b};
    uiButton->objectsOff = {b};
    uiButton->button()->Press();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf()) << "shown, then hidden";
    go->SetActive(false);
    // Deactivating the object must take the listener off the button, or a later activation could
    // leave it wired twice.
    EXPECT_EQ(go->GetComponent<engine::Button>()->onClick.ListenerCount(), 0);
}

TEST_F(UIKitTest, CanvasCheckerTintsTheFirstImageAndFitsTheCanvas) {
    engine::GameObject* go = CreateUI("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    engine::GameObject* child = CreateUI("Child", &go->transform());
    auto* image = child->AddComponent<engine::Image>();
    auto* checker = go->AddComponent<LSChecker>();
    EXPECT_EQ(checker->GetCanvas(), canvas);
    // The canvas object has no image of its own, so the search has to go down to its child.
    checker->SetColor(kOn);
    EXPECT_EQ(image->color, kOn);
    checker->SetCanvasToFit();
    EXPECT_EQ(scaler->uiScaleMode, engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->screenMatchMode, engine::CanvasScaler::ScreenMatchMode::Expand);
}

}  // namespace
