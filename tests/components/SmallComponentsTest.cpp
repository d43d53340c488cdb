// The small relays and timers: FPS text, the drag turntable's easing, the transform copier (with
// an empty parent), delayed activation, the on/off loop, start events, self-destruction, relayed
// messages, random colours and spawn markers.
#include <cmath>
#include <gtest/gtest.h>
#include <set>

#include "components/AciveDelay.h"
#include "components/AutoEnableDisable.h"
#include "components/DestroyOnTime.h"
#include "components/FPSMonitor.h"
#include "components/FireEvent.h"
#include "components/MessageReceiver.h"
#include "components/ObjectDragRotate.h"
#include "components/OnStartEvent.h"
#include "components/RandomColorOnClick.h"
#include "components/SpawnPointGenerator.h"
#include "components/TransformController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector3;

class SmallComponentsTest : public testsupport::HeadlessScene {};

TEST(FPSMonitorLabel, RateOfTheLastFrameRoundedHalvesToEven) {
    // The rate is 1 / seconds, and only exact halves tell the rounding rules apart: rounding
    // halves up would turn 2.5 into 3 and 12.5 into 13. Zero and negative times give an empty text
    // instead of a division result.
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {1.0f / 60, "FPS 60"},
        {0.4f, "FPS 2"},         // 2.5: down to the even 2
        {1.0f / 1.5f, "FPS 2"},  // 1.5: up to the even 2
        {0.08f, "FPS 12"},
        {1.0f / 13.5f, "FPS 14"},  // 12.5 down, 13.5 up
        {2.0f, "FPS 0"},           // 0.5 goes to 0
        {0.03f, "FPS 33"},
        {0, ""},
        {-1, ""},  // no frame timed: nothing to show
    };
    for (const Case& c : cases) EXPECT_EQ(FPSMonitor::Label(c.seconds), c.text) << c.seconds;
}

TEST_F(SmallComponentsTest, FpsMonitorRefreshesOnceASecondWhileItsCanvasIsOn) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "FPSCanvas");
    engine::Text* label = engine::UIFactory::CreateText(canvas->transform(), "FPSText", "FPS");
    // Inactive while the component is added and given its canvas, because the first refresh comes
    // as soon as the label is enabled.
    label->gameObject().SetActive(false);
    label->gameObject().AddComponent<FPSMonitor>()->FPSCanvas = canvas;
    label->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text, "FPS 60");
    label->text = "stale";
    // The first refresh is in frame 1 and the next is due about 60 frames later. After 30 more
    // frames it is still to come; after another 31 it has passed.
    Frames(30);
    EXPECT_EQ(label->text, "stale") << "not before the second is up";
    Frames(31);
    EXPECT_EQ(label->text, "FPS 60");
    canvas->SetEnabled(false);
    label->text = "hidden";
    Step(2);
    EXPECT_EQ(label->text, "hidden");
    canvas->SetEnabled(true);
    Frames(30);  // half a second out of step with the first schedule
    label->gameObject().SetActive(false);
    label->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(label->text, "FPS 60") << "at once on enabling";
    label->text = "fresh";
    // 58 frames stay just short of the new schedule's second. A schedule left over from before the
    // disabling, half a second out of step, would have come due within them and overwritten the
    // text.
    Frames(58);
    EXPECT_EQ(label->text, "fresh") << "one schedule, the new one: the old ended with the disabling";
}

TEST_F(SmallComponentsTest, DragTurnsAndBetweenDragsEasesOnlyAboveThreshold) {
    auto* drag = Create("Turntable")->AddComponent<ObjectDragRotate>();
    drag->rotationSpeed = 0.5f;
    engine::PointerEventData e;
    drag->OnBeginDrag(e);
    // The horizontal 8 times the rotationSpeed of 0.5 gives a velocity of 4, and the turn is its
    // negative: -4 degrees reads as 356. The vertical 3 has no part in it.
    e.delta = {8, 3};
    drag->OnDrag(e);
    EXPECT_FLOAT_EQ(drag->_rotationVelocity, 4.0f);
    EXPECT_NEAR(drag->transform().eulerAngles().y, 356.0f, 1e-3f) << "turned by -4 degrees about its up axis";
    Frames(10);
    EXPECT_FLOAT_EQ(drag->_rotationVelocity, 4.0f) << "held while dragged";
    drag->OnEndDrag(e);

    // One frame takes off 0.5 / 60 of the velocity, so 4 becomes about 3.967. Exactly 0.3 is left
    // alone, so the threshold itself does not ease, and -2 eases while -0.2 does not, so it is the
    // magnitude that counts.
    struct Case {
        float start;
        float afterOneFrame;
    } cases[] = {
        {4.0f, 4.0f * (1 - 0.5f / 60)}, {-2.0f, -2.0f * (1 - 0.5f / 60)}, {0.3f, 0.3f}, {-0.2f, -0.2f}, {0, 0}};
    for (const Case& c : cases) {
        drag->_rotationVelocity = c.start;
        const float before = drag->transform().eulerAngles().y;
        Frames(1);
        EXPECT_NEAR(drag->_rotationVelocity, c.afterOneFrame, 1e-5f) << c.start;
        // Folds the difference into -180 to 180 degrees, so a turn across 0 reads as a small angle
        // and not as one near 360. The velocities below the threshold still turn the table; they
        // just no longer shrink.
        const float turned = std::remainder(drag->transform().eulerAngles().y - before, 360.0f);
        EXPECT_NEAR(turned, -c.afterOneFrame, 1e-3f) << c.start;
    }
    drag->_rotationVelocity = 30;
    // Easing from 30 to 0.3 is a factor of 100, which takes about 9 s at this rate. Without the
    // threshold the remaining 50 s would bring the velocity practically to zero.
    Step(60);
    EXPECT_NEAR(drag->_rotationVelocity, 0.3f, 0.01f) << "a slow spin is left";
}

class TransformControllerTest : public SmallComponentsTest {
protected:
    void SetUp() override {
        SmallComponentsTest::SetUp();
        spots = Create("Spots");
        mover = Create("Mover")->AddComponent<TransformController>();
    }
    // Each spot is a child of spots, so it is also a candidate for the random pick. The 90 degree
    // turn makes a copied rotation visible against the mover's own 0.
    engine::GameObject* Spot(Vector3 at, Vector3 scale) {
        engine::GameObject* s = Create("Spot", &spots->transform());
        s->transform().SetPosition(at);
        s->transform().SetEulerAngles({0, 90, 0});
        s->transform().SetLocalScale(scale);
        return s;
    }
    engine::GameObject* spots = nullptr;
    TransformController* mover = nullptr;
};

TEST_F(TransformControllerTest, CopiesWhatItsFlagsSayOntoItself) {
    mover->target = &Spot({1, 2, 3}, {2, 2, 2})->transform();
    mover->ChangePosition = true;
    mover->ChangeScale = true;
    mover->SetTransform();
    EXPECT_EQ(mover->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(mover->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(mover->transform().eulerAngles().y, 0, 1e-3f) << "rotation not asked for";
    // Called directly, SetRotation copies the rotation although SetTransform has just left it out;
    // the flags steer SetTransform alone.
    mover->SetRotation();
    EXPECT_NEAR(mover->transform().eulerAngles().y, 90, 1e-3f);
}

TEST_F(TransformControllerTest, RandomTargetIsAChildAndAnEmptyParentChangesNothing) {
    mover->RandomChange = true;
    mover->ChangePosition = true;
    mover->targetsParent = &spots->transform();
    // Away from the origin, so that copying a default or the parent's own position would show as a
    // change.
    mover->transform().SetPosition({9, 9, 9});
    mover->SetTransform();
    EXPECT_EQ(mover->transform().position(), Vector3(9, 9, 9));
    EXPECT_TRUE(log->ContainsSubstring("no children to pick a target from"));

    Spot({1, 0, 0}, {1, 1, 1});
    Spot({2, 0, 0}, {1, 1, 1});
    std::set<float> seen;
    // With two children and an even pick, forty draws that miss one of them are practically
    // impossible. Comparing whole sets also rules out the parent being picked, since it stands at
    // x = 0.
    for (int i = 0; i < 40; ++i) {
        mover->SetTransform();
        seen.insert(mover->transform().position().x);
    }
    EXPECT_EQ(seen, (std::set<float>{1, 2}));
}

TEST_F(SmallComponentsTest, AciveDelayActivatesLaterAndPutsTheObjectBackWhenDisabled) {
    engine::GameObject* host = Create("Intro");
    host->SetActive(false);
    auto* animator = host->AddComponent<engine::Animator>();
    animator->SetEnabled(false);
    engine::GameObject* badge = Create("Badge");
    badge->transform().SetPosition({1, 0, 0});
    badge->SetActive(false);
    auto* delay = host->AddComponent<AciveDelay>();
    delay->isAnimator = true;
    delay->objectToActivate = badge;
    host->SetActive(true);
    // 1.9 s and then 2.1 s bracket the delay, which is left at its default. Neither the badge nor
    // the animator may switch on before it is over.
    Step(1.9f);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(animator->enabled());
    Step(0.2f);
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_TRUE(animator->enabled());
    badge->transform().SetPosition({5, 0, 0});  // moved by what it started
    // No frame runs before the checks, so the disabling itself has to put the badge back where it
    // stood before it was activated, and switch the animator off again.
    host->SetActive(false);
    EXPECT_EQ(badge->transform().position(), Vector3(1, 0, 0));
    EXPECT_FALSE(animator->enabled());
}

TEST_F(SmallComponentsTest, AutoEnableDisableSwitchesOnThenOffEachDelay) {
    engine::GameObject* lamp = Create("Lamp");
    lamp->SetActive(false);
    engine::GameObject* host = Create("Blinker");
    host->SetActive(false);
    host->AddComponent<AutoEnableDisable>()->gameobject = lamp;
    host->SetActive(true);
    std::vector<bool> states;
    // With the delay at its default, the samples fall at 1.5, 2.5, 3.5 and 4.5 s, so a switch that
    // comes a frame early or late cannot change what they read.
    Step(0.5f);  // samples half-way between the switches
    for (int k = 0; k < 4; ++k) {
        Step(1.0f);
        states.push_back(lamp->activeSelf());
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(SmallComponentsTest, StartEventsMessagesAndSelfDestruction) {
    int started = 0, fired = 0, received = 0;
    engine::GameObject* host = Create("Cue");
    host->SetActive(false);
    auto* start = host->AddComponent<OnStartEvent>();
    start->DelayAfterStart = 0.5f;
    start->OnStart.AddPersistentListener([&] { ++started; });
    auto* fire = host->AddComponent<FireEvent>();
    fire->OnEventFires.AddPersistentListener([&] { ++fired; });
    host->AddComponent<MessageReceiver>()->OnReceived.AddPersistentListener([&] { ++received; });
    host->AddComponent<DestroyOnTime>()->timeToDestroy = 2;
    host->SetActive(true);
    // The checks at 0.4 s and 0.6 s bracket the 0.5 s delay. The later ones, at 1.9 s and 2.1 s,
    // bracket the 2 s until the host destroys itself.
    Step(0.4f);
    EXPECT_EQ(started, 0);
    Step(0.2f);
    EXPECT_EQ(started, 1);
    fire->SendEvent();
    host->SendMessage("Message");
    // A message is delivered by its name, so this one finds no handler in the receiver and the
    // count must stay at 1.
    host->SendMessage("SomethingElse");
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(received, 1);
    // The host is about to be destroyed and the plain pointer would then dangle. The Ref can still
    // be tested and turns false once the object is gone.
    engine::Ref<engine::GameObject> ref(host);
    Step(1.3f);
    EXPECT_TRUE(ref);
    Step(0.2f);
    EXPECT_FALSE(ref) << "gone two seconds after its start";
}

TEST_F(SmallComponentsTest, RandomColourOnEveryClickOncePerClick) {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
    engine::Image* image = engine::UIFactory::CreatePanel(canvas->transform(), "Swatch");
    image->gameObject().SetActive(false);
    auto* paint = image->gameObject().AddComponent<RandomColorOnClick>();
    paint->Colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    image->gameObject().SetActive(true);
    auto* button = image->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << "a button is added";
    // Enabled a second time to show that the click listener is not added again; with two of them,
    // one click would pick a colour twice.
    image->gameObject().SetActive(false);
    image->gameObject().SetActive(true);
    EXPECT_EQ(button->onClick.ListenerCount(), 1) << "not one more per enabling";
    // The red component is enough to tell the two colours apart: 1 for the first, 0 for the
    // second.
    std::set<float> reds;
    for (int i = 0; i < 40; ++i) {
        button->onClick.Invoke();
        reds.insert(image->color.r);
    }
    EXPECT_EQ(reds, (std::set<float>{0, 1}));
    paint->Colors.clear();
    button->onClick.Invoke();  // no colours: nothing happens
}

TEST_F(SmallComponentsTest, SpawnPointsAreEveryTransformUnderTheParentButItself) {
    engine::GameObject* parent = Create("Spawns");
    parent->transform().SetPosition({100, 0, 0});
    engine::GameObject* a = Create("A", &parent->transform());
    a->transform().SetPosition({1, 0, 0});
    // B hangs under A, so finding it shows that the search goes below the direct children. The
    // points are world positions: the parent at x = 100 does not shift them, and A comes before
    // its own child.
    Create("B", &a->transform())->transform().SetPosition({2, 0, 0});
    auto* spawns = Create("Generator")->AddComponent<SpawnPointGenerator>();
    // Without a parent set the list is empty.
    EXPECT_TRUE(spawns->Points().empty());
    spawns->parent = &parent->transform();
    EXPECT_EQ(spawns->Points(), (std::vector<Vector3>{{1, 0, 0}, {2, 0, 0}}));
}

}  // namespace
