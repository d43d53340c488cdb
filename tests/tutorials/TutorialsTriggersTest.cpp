/*
 * Checks the two ways a tutorial is started from outside its runner. An activator starts or
 * completes a step when its chosen moment comes: a trigger contact, being enabled, disabled or
 * destroyed, or a button press. A sequencer walks a list of runners and starts the first one that
 * is due. The activator tests share one runner that is already started but idle, and its saved
 * counter moves on within a test, so their order of calls matters.
 */
#include <gtest/gtest.h>
#include <string>

#include "platform/physics/BoxCollider.h"
#include "tutorials/TutorialsActivator.h"
#include "tutorials/TutorialsFixture.h"
#include "tutorials/TutorialsSequencer.h"

using TutorialsSystem::Tutorials;
using TutorialsSystem::TutorialsActivator;
using TutorialsSystem::TutorialsManager;
using TutorialsSystem::TutorialsSequencer;
using HowToStart = TutorialsSystem::TutorialsActivator::HowToStart;

namespace activatortest {
// What a trigger activator looks for on the colliding object or its ancestors.
struct TruckMark : engine::Component {};
}  // namespace activatortest

namespace {

// The runner has four steps because the lifecycle test uses up three before its button press.
// SetUp starts it without showing a step, so a step seen later was put there by the test or its
// activator.
class TriggersTest : public tutorialtest::TutorialScreen {
protected:
    void SetUp() override {
        TutorialScreen::SetUp();
        runner->tutorials = {ButtonStep(a, "press A"), ButtonStep(b, "press B"), ButtonStep(c, "press C"),
                             ButtonStep(a, "A again")};
        Go();
    }
    // An activator, built inactive so its settings are in place at its first enabling.
    TutorialsActivator* Activator(HowToStart how, const std::string& name = "Activator") {
        // The runner reference and the moment have to be set before the first OnEnable, which for
        // WhenEnabled already fires the activator.
        engine::GameObject* go = Create(name);
        go->SetActive(false);
        auto* activator = go->AddComponent<TutorialsActivator>();
        activator->howToStart = how;
        activator->tutorialsReference = runner;
        activator->getComponentInParent = "ActivatorTest::TruckMark";
        return activator;
    }
    // A collider on a child of an object carrying the mark.
    engine::Collider* MarkedCollider() {
        // The collider sits on a child and the mark on its parent, so the activator finds the mark
        // only by searching upwards.
        engine::GameObject* truck = Create("Truck");
        truck->AddComponent<activatortest::TruckMark>();
        return Create("Body", &truck->transform())->AddComponent<engine::BoxCollider>();
    }
};

// Three conditions guard a trigger activator: the right kind of contact, the mark on the
// collider's object or an ancestor, and not having fired since it was last enabled.
TEST_F(TriggersTest, TriggerKindsFireOncePerEnablingAndOnlyOnTheirOwnContact) {
    engine::Collider* marked = MarkedCollider();
    engine::Collider* plain = Create("Rock")->AddComponent<engine::BoxCollider>();
    TutorialsActivator* exit = Activator(HowToStart::WhenTriggerExited);
    exit->gameObject().SetActive(true);

    exit->OnTriggerEnter(*marked);
    EXPECT_FALSE(runner->CurrentlyActive()) << "entering does nothing for WhenTriggerExited";
    exit->OnTriggerExit(*plain);
    EXPECT_FALSE(runner->CurrentlyActive()) << "a collider without the component does nothing";
    exit->OnTriggerExit(*marked);
    EXPECT_TRUE(runner->CurrentlyActive());
    EXPECT_TRUE(exit->Triggered());

    // Takes the step off the screen and moves the counter to 1, so that a second firing would be
    // visible as an active runner.
    runner->CompleteCurrentTutorial();
    exit->OnTriggerExit(*marked);
    EXPECT_FALSE(runner->CurrentlyActive()) << "ignored until re-armed";
    // Disabling and enabling the object arms the activator again. Its next firing shows step 1,
    // and the counter stays at 1 until that step is completed.
    exit->gameObject().SetActive(false);
    exit->gameObject().SetActive(true);
    exit->OnTriggerExit(*marked);
    EXPECT_TRUE(runner->CurrentlyActive());
    EXPECT_EQ(runner->CurrentTutorial(), 1);
}

// Each activator starts a step that is then completed, so the runner is idle before the next one
// is tried and the counter goes 0, 1, 2, 3.
TEST_F(TriggersTest, LifecycleAndButtonKindsFireAtTheirMoment) {
    TutorialsActivator* enabled = Activator(HowToStart::WhenEnabled, "OnEnable");
    enabled->gameObject().SetActive(true);
    EXPECT_TRUE(runner->CurrentlyActive());
    runner->CompleteCurrentTutorial();

    TutorialsActivator* disabled = Activator(HowToStart::WhenDisabled, "OnDisable");
    disabled->gameObject().SetActive(true);
    // Enabling a WhenDisabled activator must not fire it; the switch to inactive two lines on
    // does.
    EXPECT_FALSE(runner->CurrentlyActive());
    disabled->gameObject().SetActive(false);
    EXPECT_TRUE(runner->CurrentlyActive());
    runner->CompleteCurrentTutorial();

    TutorialsActivator* destroyed = Activator(HowToStart::WhenDestroyed, "OnDestroy");
    destroyed->gameObject().SetActive(true);
    engine::Destroy(&destroyed->gameObject());
    Frames(1);
    EXPECT_TRUE(runner->CurrentlyActive());
    runner->CompleteCurrentTutorial();

    engine::Button* start =
        engine::UIFactory::CreateButton(canvas->transform(), "StartTutorialButton", "?", {.position = {0, -450}});
    // The button's object is switched off before the activator is added, so its settings are in
    // place when it is first enabled.
    start->gameObject().SetActive(false);
    auto* pressed = start->gameObject().AddComponent<TutorialsActivator>();
    pressed->howToStart = HowToStart::OnUIButtonPressed;
    pressed->tutorialsReference = runner;
    // With this flag a press completes the step on screen instead of starting one.
    pressed->CompleteCurrentTutorial = true;
    start->gameObject().SetActive(true);
    // A second enabling, as when a menu is closed and opened again.
    start->gameObject().SetActive(false);
    start->gameObject().SetActive(true);
    // Three completions have brought the counter to 3, the last of the four steps. That step
    // blocks ButtonB and ButtonC but not this button, so the press gets through and completes the
    // tutorial.
    ASSERT_EQ(runner->CurrentTutorial(), 3);
    runner->StartOver();
    ASSERT_TRUE(Click("StartTutorialButton"));
    EXPECT_TRUE(runner->IsCompleted()) << "one press completes one step however often it was enabled";
}

// The default TutorialIndex resumes at the saved counter, here 2. An explicit index overwrites the
// counter first, so 1 goes back to "press B" although the counter stood at 3.
TEST_F(TriggersTest, TutorialIndexMinusOneResumesAndAnIndexIsSavedFirst) {
    runner->SetCurrentTutorial(2);
    TutorialsActivator* resume = Activator(HowToStart::WhenEnabled);
    resume->gameObject().SetActive(true);
    EXPECT_EQ(text->text, "press C");
    runner->CompleteCurrentTutorial();

    TutorialsActivator* jump = Activator(HowToStart::WhenEnabled, "Jump");
    jump->TutorialIndex = 1;
    jump->gameObject().SetActive(true);
    EXPECT_EQ(runner->CurrentTutorial(), 1);
    EXPECT_EQ(text->text, "press B");
    runner->CompleteCurrentTutorial();

    // The counter is 2 after "press B" was completed. A refused start must leave it there,
    // otherwise index 0 would wipe the player's progress.
    runner->Disable = true;
    TutorialsActivator* refused = Activator(HowToStart::WhenEnabled, "Refused");
    refused->TutorialIndex = 0;
    refused->gameObject().SetActive(true);
    EXPECT_EQ(runner->CurrentTutorial(), 2) << "a disabled runner saves nothing";
}

// A wrongly configured activator reports the problem with its object's name in the log, so it can
// be found in the scene.
TEST_F(TriggersTest, ActivatorErrorsAreLogged) {
    TutorialsActivator* byId = Activator(HowToStart::WhenEnabled, "ById");
    // The helper has already set a direct reference, yet with ReferenceByID the lookup goes by
    // identifier, and 99 belongs to no runner.
    byId->ReferenceByID = true;
    byId->TutorialID = 99;
    byId->gameObject().SetActive(true);
    EXPECT_TRUE(log->Contains("Tutorial with 99 Not Found In Scene - Ref(ById)"));

    TutorialsActivator* found = Activator(HowToStart::WhenEnabled, "Found");
    found->ReferenceByID = true;
    found->TutorialID = 7;
    // With the direct reference gone, identifier 7 from the fixture is the one way left to reach
    // the runner.
    found->tutorialsReference = nullptr;
    found->gameObject().SetActive(true);
    EXPECT_TRUE(runner->CurrentlyActive()) << "found through the registry";

    // The missing button is reported on enabling, before any press could happen.
    Activator(HowToStart::OnUIButtonPressed, "NoButton")->gameObject().SetActive(true);
    EXPECT_TRUE(log->Contains("Button not found on NoButton"));

    TutorialsActivator* unnamed = Activator(HowToStart::WhenTriggerEntered, "Unnamed");
    // With no component name there is nothing to search for, so the contact produces a log line
    // even though the collider carries the mark.
    unnamed->getComponentInParent.clear();
    unnamed->gameObject().SetActive(true);
    unnamed->OnTriggerEnter(*MarkedCollider());
    EXPECT_TRUE(log->Contains("Trigger able Component Name Not assigned in Unnamed"));
}

// ---- sequencer ----

class SequencerTest : public tutorialtest::TutorialScreen {
protected:
    // The runners share identifier 1 and differ by name, which keeps their saved keys apart:
    // marking "Done" as completed does not touch "Pending".
    Tutorials* Runner(const std::string& name) {
        engine::GameObject* go = Create(name);
        auto* t = go->AddComponent<Tutorials>();
        t->TutorialID = 1;
        t->ClickBlocker = tutorialtest::ImagePrefab("Blocker", true);
        t->tutorials = {ButtonStep(a, "press A")};
        return t;
    }
    // An entry holds the runner, whether it waits for an activator, and an optional object whose
    // enabling starts it. The list is filled while the object is inactive, so it is complete when
    // the sequencer wakes.
    TutorialsSequencer* Sequencer(std::vector<TutorialsSequencer::SequenceClass> entries) {
        engine::GameObject* go = Create("Sequencer");
        go->SetActive(false);
        auto* s = go->AddComponent<TutorialsSequencer>();
        s->Sequence = std::move(entries);
        go->SetActive(true);
        return s;
    }
};

// Completed runners and those with AutoStart are passed over, each with a log line giving the
// reasons. The walk ends at the first runner it starts, so "After" stays idle although it is
// pending too.
TEST_F(SequencerTest, StartsTheFirstPendingRunnerAndLogsTheOnesItSkips) {
    Tutorials* done = Runner("Done");
    done->SetTutorialCompleted(true);
    Tutorials* automatic = Runner("Auto");
    automatic->AutoStart = true;
    Tutorials* pending = Runner("Pending");
    Tutorials* after = Runner("After");
    Sequencer({{done, false, {}}, {automatic, false, {}}, {pending, false, {}}, {after, false, {}}});
    Frames(1);
    EXPECT_TRUE(pending->CurrentlyActive());
    EXPECT_FALSE(after->CurrentlyActive());
    EXPECT_TRUE(log->Contains("Done skiping\nDisable = False\nCompleted = True\nAutoStart = False"));
    EXPECT_TRUE(log->Contains("Auto skiping\nDisable = False\nCompleted = False\nAutoStart = True"));
}

// An entry that waits for its activator is not skipped but ends the walk. Otherwise "Pending"
// would start ahead of a tutorial that comes before it.
TEST_F(SequencerTest, APendingActivatorEntryAheadStopsTheWalk) {
    Tutorials* waiting = Runner("Waiting");
    Tutorials* pending = Runner("Pending");
    Sequencer({{waiting, true, {}}, {pending, false, {}}});
    Frames(1);
    EXPECT_FALSE(waiting->CurrentlyActive());
    EXPECT_FALSE(pending->CurrentlyActive());
    EXPECT_TRUE(log->Contains("Waiting breaking because it depends on activator"));
}

// An object that is already active does not count as being enabled. The start waits for the next
// switch from inactive to active and then happens inside SetActive, with no frame in between.
TEST_F(SequencerTest, AnEnableObjectDefersTheStartToItsNextEnabling) {
    Tutorials* pending = Runner("Pending");
    engine::GameObject* screen = Create("Screen");  // active at the sequencer's start
    Sequencer({{pending, false, screen}});
    Frames(1);
    EXPECT_FALSE(pending->CurrentlyActive());
    screen->SetActive(false);
    screen->SetActive(true);
    EXPECT_TRUE(pending->CurrentlyActive());
    // The checker is looked for a frame after it fired, when its removal has taken effect.
    Frames(1);
    EXPECT_EQ(screen->GetComponent<TutorialsSystem::EnableChecker>(), nullptr) << "the checker removes itself";
}

}  // namespace
