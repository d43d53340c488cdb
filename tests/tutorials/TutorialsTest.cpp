/*
 * Runs a tutorial runner through its life on the fixture's screen and checks what the player sees
 * and what is saved. A test fills the runner's steps and settings first, then calls Go, because
 * the runner's OnEnable and Start work from them. StartOver puts the step at the saved counter on
 * screen. Simulated clicks, pointer events and stepped time then complete it, which takes its
 * overlays down and raises the counter by one. The counter and flags are stored under keys built
 * from the object's name and TutorialID, so they outlive a runner and a second one with the same
 * pair picks them up.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/PrefsStore.h"
#include "platform/ui/EventSystem.h"
#include "tutorials/TutorialsDynamicContent.h"
#include "tutorials/TutorialsFixture.h"

using Pluginss::PrefsStore;
using TutorialsSystem::Tutorials;
using TutorialsSystem::TutorialsDynamicContent;

namespace {

// Adds nothing to the shared screen. The fixture leaves the runner inactive with TutorialID 7 and
// no steps, so a test has to supply the steps before it calls Go.
class TutorialsTest : public tutorialtest::TutorialScreen {};

// Progress already saved on a player's machine is found by these exact strings, so a changed
// prefix, trim or letter case would lose it. The inner space of the name stays. The counter's key
// carries the identifier twice: 1234 ends as 12341234, and -5 as -5-5 with both minus signs.
TEST(TutorialsKeys, NameIsLowerCasedAndTrimmedAndTheStepCounterRepeatsTheIdentifier) {
    const Tutorials::SavedKeys keys = Tutorials::KeysFor(" Garage Tutorial ", 1234);
    EXPECT_EQ(keys.completed, "sdlashjwagarage tutorial1234");
    EXPECT_EQ(keys.messageShown, "sdlashjaasdwwagarage tutorial1234");
    EXPECT_EQ(keys.welcomeShown, "sdlashmljsjaasdwwagarage tutorial1234");
    EXPECT_EQ(keys.currentStep, "asdggrgwwagarage tutorial12341234");
    EXPECT_EQ(keys.allCompletedEventCalled, "asdgdgrasdgwwagarage tutorial1234");
    EXPECT_EQ(Tutorials::KeysFor("X", -5).currentStep, "asdggrgwwax-5-5");
}

// Follows a two-step tutorial from first display to its completion event. ButtonStep(b) lists
// ButtonA and ButtonC as blocked and ButtonB as the highlighted control, hence two blockers and
// one highlight.
TEST_F(TutorialsTest, ButtonStepsBlockTheRestAdvanceOnTheClickAndCompleteForGood) {
    runner->tutorials = {ButtonStep(b, "press B"), ButtonStep(c, "press C")};
    runner->tutorials[0].ObjectsNeedToDisable = {hidden};
    runner->tutorials[0].AutoNextTutorial = true;
    runner->tutorials[0].DelayBeforeNext = 0.5f;
    runner->DelayBeforeEventCall = 1;
    int allCompleted = 0;
    runner->OnAllCompleted.AddPersistentListener([&] { ++allCompleted; });
    // Go alone shows no step here, because AutoStart was not set. StartOver is what puts step 0 on
    // screen.
    Go();
    runner->StartOver();

    EXPECT_TRUE(runner->CurrentlyActive());
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(text->text, "press B");
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(Blockers(), 2);
    EXPECT_EQ(Focusers(), 1);
    // The blocker carries a button of its own, so the press ends there and does not bubble up to
    // ButtonA.
    EXPECT_FALSE(Click("ButtonA")) << "a blocked control must not take the click";
    ASSERT_TRUE(Click("ButtonB"));
    Frames(1);

    // Between two steps nothing is on screen: the counter already points at step 1, while that
    // step waits out its 0.5 second delay. What step 0 hid is visible again in the meantime.
    EXPECT_FALSE(runner->CurrentlyActive());
    EXPECT_EQ(SavedStep(), 1);
    EXPECT_EQ(Blockers(), 0);
    EXPECT_EQ(Focusers(), 0);
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_FALSE(panel->gameObject().activeSelf());

    // 0.6 seconds passes the 0.5 of DelayBeforeNext, so step 1 appears without another StartOver.
    Step(0.6f);  // the automatic next step
    EXPECT_EQ(text->text, "press C");
    ASSERT_TRUE(Click("ButtonC"));
    EXPECT_TRUE(runner->IsCompleted());
    // After the last step the counter equals the number of steps, 2, which is no valid step index.
    // Together with the completed flag this is the normal end state.
    EXPECT_EQ(SavedStep(), 2);
    // The called flag is already set on completion, while the listeners still wait for the delay.
    EXPECT_TRUE(runner->IsAllCompletedEventCalled());
    // With a delay of 1 second, 0.5 is too early. The next 0.6 brings the total to 1.1 and the
    // event fires once.
    Step(0.5f);
    EXPECT_EQ(allCompleted, 0) << "raised after DelayBeforeEventCall";
    Step(0.6f);
    EXPECT_EQ(allCompleted, 1);

    // ButtonB is clickable again now that its blocker from step 1 is gone. A listener left over
    // from step 0 would push the counter to 3.
    ASSERT_TRUE(Click("ButtonB"));
    EXPECT_EQ(SavedStep(), 2) << "the step's listener is gone";
}

// AutoStart takes effect together with the welcome panel: one start shows the panel, records it as
// displayed and puts the first step on screen.
TEST_F(TutorialsTest, FirstStartWithWelcomeAndAutoStartShowsBothTogether) {
    engine::GameObject* welcome = Create("Welcome");
    welcome->SetActive(false);
    runner->tutorials = {ButtonStep(b, "press B")};
    runner->ShowWelcomeUI = true;
    runner->WelcomeUI = welcome;
    runner->AutoStart = true;
    Go();
    EXPECT_TRUE(welcome->activeSelf());
    EXPECT_TRUE(runner->TutorialWelcomeDisplayed());
    EXPECT_TRUE(runner->CurrentlyActive());
}

// The counterpart of the test above: with AutoStart set but no welcome panel configured, the
// runner stays idle after its start and blocks nothing.
TEST_F(TutorialsTest, AutoStartWithoutTheWelcomePanelStartsNothing) {
    runner->tutorials = {ButtonStep(b, "press B")};
    runner->AutoStart = true;
    Go();
    EXPECT_FALSE(runner->CurrentlyActive());
    EXPECT_EQ(Blockers(), 0);
}

// A runner that finds itself completed at its start switches its object off. It stays on only when
// ShowCompletionUI is set and the completion message has not been displayed yet, which is the
// third case.
TEST_F(TutorialsTest, ACompletedTutorialAtStartHidesItselfUnlessItsCompletionPanelIsOwed) {
    struct Case {
        bool showCompletion, messageShown, staysActive;
    } cases[] = {{false, false, false}, {true, true, false}, {true, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "ShowCompletionUI " << k.showCompletion << ", shown " << k.messageShown);
        engine::GameObject* go = Create("Done Tutorial");
        // Kept inactive so that the completed and message flags are saved before OnEnable and
        // Start run. The name and TutorialID are set before those flags are written, because they
        // make up the keys.
        go->SetActive(false);
        auto* done = go->AddComponent<Tutorials>();
        done->TutorialID = 3;
        done->tutorials = {ButtonStep(b, "press B")};
        done->ShowCompletionUI = k.showCompletion;
        done->DelayBeforeEventCall = 0.5f;
        int raised = 0;
        done->OnAllCompleted.AddPersistentListener([&] { ++raised; });
        done->SetTutorialCompleted(true);
        done->SetCompletionMessageDisplayed(k.messageShown);
        go->SetActive(true);
        Frames(1);
        EXPECT_EQ(go->activeSelf(), k.staysActive);
        if (k.staysActive) {
            // 0.6 seconds passes the 0.5 of DelayBeforeEventCall. The event comes although no step
            // was completed in this run.
            Step(0.6f);
            EXPECT_EQ(raised, 1) << "OnAllCompleted at every start of a completed tutorial";
        }
        // The listener holds a reference to the loop's own counter, so the runner has to be gone
        // before that counter goes out of scope at the end of the pass.
        engine::Destroy(go);
        Frames(1);
        // The saved flag outlives the destroyed object, so it is put back by its key. The message
        // flag needs no such reset here, as each case writes it.
        PrefsStore::SetBool(Tutorials::KeysFor("Done Tutorial", 3).completed, false);
    }
}

// With CallOnNextTimeStart the last step completes the tutorial but leaves the event owed. The
// called flag stays false, and the next start raises the event from that.
TEST_F(TutorialsTest, CallOnNextTimeStartRaisesNothingNowAndRaisesAtTheNextStart) {
    runner->tutorials = {ButtonStep(b, "press B")};
    runner->CallOnNextTimeStart = true;
    runner->ShowCompletionUI = true;  // keeps the object alive at the next start
    int raised = 0;
    runner->OnAllCompleted.AddPersistentListener([&] { ++raised; });
    Go();
    runner->StartOver();
    ASSERT_TRUE(Click("ButtonB"));
    Step(0.2f);
    EXPECT_TRUE(runner->IsCompleted());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(runner->IsAllCompletedEventCalled());

    // The next run: a new runner on the same saved keys.
    engine::GameObject* again = Create(" Menu Tutorial ");
    // The same name and the same identifier 7 give the same saved keys, so this runner starts as
    // completed with its event still owed. Both listeners add to one counter, so the final 1 also
    // shows that the first runner raised nothing in between.
    again->SetActive(false);
    auto* next = again->AddComponent<Tutorials>();
    next->TutorialID = 7;
    next->tutorials = {ButtonStep(b, "press B")};
    next->CallOnNextTimeStart = true;
    next->OnAllCompleted.AddPersistentListener([&] { ++raised; });
    again->SetActive(true);
    Step(0.2f);
    EXPECT_EQ(raised, 1);
}

// Step 0 is also the last one, so after its click there is no step 1 for AutoNextTutorial to show.
// Half a second later the runner is still idle and no blocker has appeared.
TEST_F(TutorialsTest, TheLastStepNeverStartsAnotherEvenWithAutoNext) {
    runner->tutorials = {ButtonStep(b, "press B")};
    runner->tutorials[0].AutoNextTutorial = true;
    Go();
    runner->StartOver();
    ASSERT_TRUE(Click("ButtonB"));
    Step(0.5f);
    EXPECT_FALSE(runner->CurrentlyActive());
    EXPECT_EQ(Blockers(), 0);
}

// CompleteCurrentTutorial works from the saved counter, not from a displayed step. Without any
// StartOver it still moves from 0 to 1 and switches on the objects listed in step 0's
// ObjectsNeedToDisable.
TEST_F(TutorialsTest, CompletingWithNoStepOnScreenStillAdvancesAndShowsHiddenObjects) {
    runner->tutorials = {ButtonStep(b, "press B"), ButtonStep(c, "press C")};
    runner->tutorials[0].ObjectsNeedToDisable = {hidden};
    Go();
    // Hidden by hand, since step 0 was never shown and so did not hide it.
    hidden->SetActive(false);
    runner->CompleteCurrentTutorial();
    EXPECT_EQ(SavedStep(), 1);
    EXPECT_TRUE(hidden->activeSelf());
}

// The highlight reaches 15 units past the control on each side: 200 + 2 * 15 = 230 wide and 100 +
// 2 * 15 = 130 high.
TEST_F(TutorialsTest, TheHighlightOfA200By100ControlMeasures230By130CentredOnIt) {
    runner->tutorials = {ButtonStep(b, "press B")};
    runner->tutorials[0].FocusColor = {1, 0, 0, 1};
    Go();
    runner->StartOver();
    // The highlight is a child of the control it marks, so it is looked up there and not on the
    // canvas.
    engine::Transform* focus = b->transform().Find("Focus");
    ASSERT_NE(focus, nullptr);
    auto* rect = engine::RectTransform::Of(focus);
    EXPECT_FLOAT_EQ(rect->rect().width, 230);
    EXPECT_FLOAT_EQ(rect->rect().height, 130);
    // Centres are compared in world space, so the check does not depend on how the highlight is
    // anchored inside its parent.
    const engine::Rect outer = rect->WorldBounds(), inner = engine::RectTransform::Of(&b->transform())->WorldBounds();
    EXPECT_NEAR(outer.center().x, inner.center().x, 1e-3);
    EXPECT_NEAR(outer.center().y, inner.center().y, 1e-3);
    // Later siblings are drawn on top, so the last index puts the highlight above the button's own
    // label.
    EXPECT_EQ(focus->GetSiblingIndex(), static_cast<int>(b->transform().childCount()) - 1) << "drawn over the control";
    EXPECT_EQ(focus->gameObject().GetComponent<engine::Image>()->color, (engine::Color{1, 0, 0, 1}));
}

// In an OK step the ActionButton is shown but gets no completing listener; the OK button alone
// moves the tutorial on.
TEST_F(TutorialsTest, AnOkStepShowsTheOkButtonAttachesNothingElseAndSwallowsPressesOnTheControl) {
    runner->OkayActionButton = ok;
    runner->tutorials = {ButtonStep(b, "read this"), ButtonStep(c, "press C")};
    runner->tutorials[0].OkayBtnAction = true;
    Go();
    runner->StartOver();
    EXPECT_TRUE(ok->gameObject().activeSelf());
    // The fixture builds the Focus prefab with raycastTarget off, so a press stopped here depends
    // on what the runner does for an OK step and not on the prefab.
    EXPECT_FALSE(Click("ButtonB")) << "the highlight swallows the press";
    EXPECT_EQ(SavedStep(), 0);
    ASSERT_TRUE(Click("OkButton"));
    EXPECT_EQ(SavedStep(), 1);

    // StartOver resumes at the saved counter, here step 1, and does not go back to step 0. That
    // step has no OkayBtnAction, so the button must disappear.
    runner->StartOver();
    EXPECT_FALSE(ok->gameObject().activeSelf()) << "hidden on every other step";
}

// Enabling the runner twice must not leave two listeners on the OK button. Completion advances the
// counter even with no step on screen, so a doubled listener would take one click from 0 to 2. The
// three steps leave room for that to show.
TEST_F(TutorialsTest, TheOkButtonCompletesOneStepPerClickHoweverOftenTheRunnerWasEnabled) {
    runner->OkayActionButton = ok;
    runner->tutorials = {Tutorials::Tutorial{}, Tutorials::Tutorial{}, Tutorials::Tutorial{}};
    for (auto& step : runner->tutorials) step.OkayBtnAction = true;
    Go();
    runnerObject->SetActive(false);
    runnerObject->SetActive(true);
    runner->StartOver();
    ASSERT_TRUE(Click("OkButton"));
    EXPECT_EQ(SavedStep(), 1);
}

// The toggle starts off, so switching it on is a change and completes the step. Switching it back
// must leave the counter at 1, or later use of the control would eat further steps.
TEST_F(TutorialsTest, AToggleStepCompletesOnAChangeAndItsListenerIsGoneAfterwards) {
    Tutorials::Tutorial step;
    step.ToggleAction = true;
    step.toggleActionObject = toggle;
    runner->tutorials = {step, ButtonStep(c, "press C")};
    Go();
    runner->StartOver();
    toggle->SetIsOn(true);
    EXPECT_EQ(SavedStep(), 1);
    toggle->SetIsOn(false);
    EXPECT_EQ(SavedStep(), 1);
}

// The step completes on the click on a row, not on the click that opens the list.
TEST_F(TutorialsTest, ADropdownStepCompletesOnAClickOnAnOptionRow) {
    engine::Dropdown* dropdown = engine::UIFactory::CreateDropdown(canvas->transform(), "Dropdown",
                                                                   {"one", "two", "three"}, {.position = {0, 250}});
    Tutorials::Tutorial step;
    step.DropdownListAction = true;
    step.ActionDropdown = dropdown;
    runner->tutorials = {step, ButtonStep(c, "press C")};
    Go();
    runner->StartOver();
    ASSERT_TRUE(Click("Dropdown"));
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(SavedStep(), 0) << "opening the list is not choosing";
    ASSERT_EQ(dropdown->ItemToggles().size(), 3u);
    // Row 2 is clicked through its own object. The dropdown still handles the click as well: its
    // value becomes 2 while the step completes.
    ASSERT_TRUE(engine::EventSystem::ClickObject(dropdown->ItemToggles()[2]->gameObject()));
    EXPECT_EQ(SavedStep(), 1);
    EXPECT_EQ(dropdown->value(), 2);
    Frames(1);
    // A detector left in the item template would be found here, so the search covers the
    // template's children once a frame has passed.
    EXPECT_EQ(dropdown->itemTemplate->gameObject().GetComponentInChildren<Tutorials::ClickDetection>(true), nullptr)
        << "the template's detector goes with its step";
}

// Runs the same image step for both phases. WhenPressed moves the counter on pointer down and must
// not move it again on the release; WhenReleased leaves it at 0 until pointer up.
TEST_F(TutorialsTest, ImageStepsCompleteOnTheirPointerPhase) {
    for (auto phase : {Tutorials::AutoImageActionType::WhenPressed, Tutorials::AutoImageActionType::WhenReleased}) {
        SCOPED_TRACE(static_cast<int>(phase));
        // The first pass leaves the counter at 1, so it is set back to 0 through the key of the
        // fixture's runner, whose identifier is 7.
        PrefsStore::SetInt(runner->KeysFor(runnerObject->name, 7).currentStep, 0);
        Tutorials::Tutorial step;
        step.AutoActionOnImage = true;
        step.AutoActionObject = b->GetComponent<engine::Image>();
        step.AutoActionType = phase;
        // The step is listed twice so that completing the first copy does not complete the
        // tutorial, which would change how the second pass starts.
        runner->tutorials = {step, step};
        if (!runnerObject->activeSelf()) Go();
        runner->StartOver();
        const engine::Vector2 centre =
            engine::EventSystem::ScreenRectOf(*engine::RectTransform::Of(&b->transform())).center();
        engine::EventSystem::PointerDown(centre);
        EXPECT_EQ(SavedStep(), phase == Tutorials::AutoImageActionType::WhenPressed ? 1 : 0);
        engine::EventSystem::PointerUp(centre);
        EXPECT_EQ(SavedStep(), 1);
        Frames(1);
    }
    EXPECT_TRUE(log->Contains("Mouse Down"));
    EXPECT_TRUE(log->ContainsSubstring("Added to ButtonB"));
}

// With two unfinished steps the usable counters are 0 and 1. Each damaged value has to lead to
// step 0 and a log line, not to an index outside the list.
TEST_F(TutorialsTest, ADamagedSavedStepStartsFromTheFirstStepWithAnErrorLine) {
    const std::string key = Tutorials::KeysFor(" Menu Tutorial ", 7).currentStep;
    struct Case {
        const char* name;
        void (*damage)(const std::string&);
    } cases[] = {
        {"negative", [](const std::string& k) { PrefsStore::SetInt(k, -3); }},
        {"past the last step", [](const std::string& k) { PrefsStore::SetInt(k, 9); }},
        {"the last step + 1 while unfinished", [](const std::string& k) { PrefsStore::SetInt(k, 2); }},
        {"a text", [](const std::string& k) { PrefsStore::SetString(k, "two"); }},
    };
    runner->tutorials = {ButtonStep(b, "press B"), ButtonStep(c, "press C")};
    // The runner starts with a good counter and the damage comes afterwards, so it is StartOver
    // that has to notice it.
    Go();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Cleared per case; otherwise the line logged for an earlier value would satisfy the check
        // for a later one.
        log->Clear();
        k.damage(key);
        runner->StartOver();
        EXPECT_TRUE(log->ContainsSubstring("starting from its first step"));
        EXPECT_EQ(text->text, "press B");
        EXPECT_EQ(SavedStep(), 0);
        // One click takes the counter from 0 to 1, which shows that it counts normally again after
        // the repair.
        ASSERT_TRUE(Click("ButtonB"));
        EXPECT_EQ(SavedStep(), 1);
        Frames(1);
    }
}

// Blocking the other controls for a step whose own control cannot be used would leave the player
// stuck. Such a step is counted as done and none of its blockers stay.
TEST_F(TutorialsTest, AStepWhoseControlIsMissingOrHiddenIsSkippedAndLeavesNothingBlocked) {
    runner->tutorials = {ButtonStep(b, "press B"), ButtonStep(c, "press C")};
    runner->tutorials[0].AutoNextTutorial = true;
    Go();
    // Hidden after Go, so the runner meets the inactive button only when it comes to show the
    // step.
    b->gameObject().SetActive(false);
    runner->StartOver();
    EXPECT_TRUE(log->ContainsSubstring("step 0 \"press B\" has no control the player can use; skipping it"));
    EXPECT_EQ(Blockers(), 0);
    EXPECT_EQ(SavedStep(), 1);
    Frames(2);
    EXPECT_EQ(text->text, "press C") << "the next step follows as it would have";

    ASSERT_TRUE(Click("ButtonC"));
    engine::Destroy(&c->gameObject());
    Frames(1);
    // Clears the completion reached through ButtonC, so that the final IsCompleted can only come
    // from skipping step 1, which is the last step.
    runner->ResetTutorial();
    runner->ShowNextTutorial(1);  // its button is gone
    EXPECT_EQ(Blockers(), 0);
    EXPECT_TRUE(runner->IsCompleted());
}

// The content component picks children of its own object by index at the time it is asked, which
// lets a step refer to controls made at run time.
TEST_F(TutorialsTest, DynamicContentFollowsTheContainersChildren) {
    engine::GameObject* list = CreateUI("List", &canvas->transform());
    auto* content = list->AddComponent<TutorialsDynamicContent>();
    EXPECT_EQ(content->GetActionButton(), nullptr) << "empty container";
    std::vector<engine::Button*> tiles;
    for (int i = 0; i < 3; ++i)
        tiles.push_back(engine::UIFactory::CreateButton(list->transform(), "Tile" + std::to_string(i), "",
                                                        {.position = {0, -120.0f * i}}));

    // The result follows the order of the indices, not of the children: 2 then 0 gives Tile2
    // first. That order matters below, where the first rectangle is treated differently.
    content->RectTransformIndices = {2, 0};
    auto rects = content->GetRectTransform();
    ASSERT_TRUE(rects.has_value());
    ASSERT_EQ(rects->size(), 2u);
    EXPECT_EQ((*rects)[0]->gameObject().name, "Tile2");
    EXPECT_EQ((*rects)[1]->gameObject().name, "Tile0");
    // Three lists that give no result for three children: four entries, none at all, and an index
    // past the last child.
    for (std::vector<int> bad : {std::vector<int>{0, 1, 2, 3}, std::vector<int>{}, std::vector<int>{5}}) {
        content->RectTransformIndices = bad;
        EXPECT_FALSE(content->GetRectTransform().has_value());
    }
    content->ActionButtonChildIndex = 1;
    EXPECT_EQ(content->GetActionButton(), tiles[1]);
    // One past the last of the three children, so there is no button to return.
    content->ActionButtonChildIndex = 3;
    EXPECT_EQ(content->GetActionButton(), nullptr);

    // A dynamic step: the run-time button completes it; a single dynamic block rectangle gets no
    // blocker (the first never does), the second does.
    content->ActionButtonChildIndex = 2;
    // The same component feeds both the block list and the highlight, so Tile2 is highlighted and,
    // as the first rectangle, left unblocked.
    content->RectTransformIndices = {2};
    Tutorials::Tutorial step;
    step.ActionButtonDynamic = content;
    step.DynamicObjectToBlock = content;
    step.DynamicFocusObject = true;
    step.DynamicObjectFocus = content;
    runner->tutorials = {step, step};
    Go();
    runner->StartOver();
    EXPECT_EQ(Blockers(), 0);
    EXPECT_NE(tiles[2]->transform().Find("Focus"), nullptr);
    ASSERT_TRUE(Click("Tile2"));
    EXPECT_EQ(SavedStep(), 1);
    Frames(1);
    // Changed after the runner started, yet the next step uses it: Tile2 comes first and is left
    // free, Tile0 comes second and gets the blocker.
    content->RectTransformIndices = {2, 0};
    runner->StartOver();
    EXPECT_EQ(Blockers(), 1);
    EXPECT_NE(tiles[0]->transform().Find("Blocker"), nullptr);
}

// The panel does not jump: a glide is under way right after StartOver. Within 3 seconds it must
// end by itself, less than 0.01 units from the step's InstructionsPlace.
TEST_F(TutorialsTest, TheInstructionPanelGlidesToTheStepsPlaceAndStops) {
    engine::RectTransform* place =
        engine::UIFactory::CreateRect(canvas->transform(), "Place", engine::UIPlace::At({0, 0}, {300, 200}, {10, 10}));
    runner->tutorials = {ButtonStep(b, "press B")};
    runner->tutorials[0].InstructionsPlace = place;
    Go();
    runner->StartOver();
    EXPECT_TRUE(runner->PanelGliding());
    Step(3);
    EXPECT_FALSE(runner->PanelGliding());
    EXPECT_LT(engine::Vector3::Distance(panel->transform().position(), place->position()), 0.01f);
}

TEST_F(TutorialsTest, ChangeFocusMovesTheHighlightAndResetForgetsProgress) {
    runner->tutorials = {ButtonStep(b, "press B")};
    runner->ShowWelcomeUI = true;
    Go();
    runner->StartOver();
    runner->ChangeFocus(engine::RectTransform::Of(&c->transform()));
    // No frame runs after ChangeFocus, so the old highlight has to be off ButtonB by the time the
    // call returns.
    EXPECT_EQ(b->transform().Find("Focus"), nullptr);
    EXPECT_NE(c->transform().Find("Focus"), nullptr);

    // Moving the highlight does not move the action: ButtonB still completes the step while
    // ButtonC is marked.
    ASSERT_TRUE(Click("ButtonB"));
    ASSERT_TRUE(runner->IsCompleted());
    runner->ResetTutorial();
    EXPECT_FALSE(runner->IsCompleted());
    EXPECT_EQ(SavedStep(), 0);
    EXPECT_FALSE(runner->TutorialWelcomeDisplayed());
}

// All three rectangles are 100 wide. At offset 50 they share a strip 50 wide and overlap; at
// offset 100 they share just an edge, which does not count.
TEST_F(TutorialsTest, OverlapIsStrict) {
    auto rect = [&](const char* name, float x) {
        return engine::UIFactory::CreateRect(canvas->transform(), name,
                                             engine::UIPlace::At({0, 0}, {x, 0}, {100, 100}));
    };
    engine::RectTransform* left = rect("L", 0);
    EXPECT_TRUE(Tutorials::IsOverlapping(*left, *rect("Overlapping", 50)));
    EXPECT_FALSE(Tutorials::IsOverlapping(*left, *rect("Touching", 100)));
}

}  // namespace
