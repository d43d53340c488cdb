// The blinker's cycles and its one routine at a time, and the typewriter's characters, ticks and
// completion.
#include <gtest/gtest.h>

#include "components/MeshRendererBlinker.h"
#include "components/TypewriterText.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Color;

constexpr Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kFlash{1, 1, 1, 1};

// The truck's body and the bystander are given the same Material object, so a blink that wrote to
// the shared material would show on both. The wheel has two materials in one renderer, which lets
// a test check that every slot is restored.
class BlinkerTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        truck = Create("Truck");
        shared = engine::Material::Create("Standard", "Paint", kRed);
        body = Renderer(truck, {shared});
        engine::GameObject* wheel = Create("Wheel", &truck->transform());
        Renderer(wheel, {engine::Material::Create("Standard", "Tyre", kBlue),
                         engine::Material::Create("Standard", "Rim", kBlue)});
        wheel->SetActive(false);  // inactive parts blink too
        other = Renderer(Create("Bystander"), {shared});
        blinker = truck->AddComponent<MeshRendererBlinker>();
        blinker->blinkColor = kFlash;
        blinker->delay = 0.5f;
        Frames(1);
    }
    engine::MeshRenderer* Renderer(engine::GameObject* go, std::vector<std::shared_ptr<engine::Material>> materials) {
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->sharedMaterials = std::move(materials);
        return r;
    }
    Color Body() { return body->sharedMaterials[0]->color(); }
    // How many times the body turned to the flash colour over `seconds`.
    int FlashesOver(float seconds) {
        int flashes = 0;
        // Starting from the present colour means a flash that is already lit is not counted here;
        // a caller who wants it included has to look at the body before calling.
        bool lit = Body() == kFlash;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            bool now = Body() == kFlash;
            // Adds one only when the colour changes to the flash colour. With a delay of 0.5 s a
            // flash stays lit for about 30 frames and still counts once.
            flashes += now && !lit;
            lit = now;
        }
        return flashes;
    }

    engine::GameObject* truck = nullptr;
    std::shared_ptr<engine::Material> shared;
    engine::MeshRenderer *body = nullptr, *other = nullptr;
    MeshRendererBlinker* blinker = nullptr;
};

TEST_F(BlinkerTest, BlinksOneFewerThanTotalThenRestoresAndFreesItsRoutine) {
    // The expected count is totalBlinks - 1, held at 0 from below, so 3 gives 2 flashes while 1, 0
    // and -4 give none. The longest case lasts 2 cycles of 1 s, well inside the 4 s watched.
    struct Case {
        int totalBlinks;
        int flashes;
    } cases[] = {{3, 2}, {2, 1}, {1, 0}, {0, 0}, {-4, 0}};
    for (const Case& c : cases) {
        blinker->totalBlinks = c.totalBlinks;
        blinker->Blink();
        const int flashes = (Body() == kFlash) + FlashesOver(4);
        EXPECT_EQ(flashes, c.flashes) << "totalBlinks " << c.totalBlinks;
        EXPECT_EQ(Body(), kRed) << "totalBlinks " << c.totalBlinks;
        EXPECT_FALSE(blinker->IsBlinking()) << "totalBlinks " << c.totalBlinks;
    }
    EXPECT_EQ(other->sharedMaterials[0]->color(), kRed) << "a renderer sharing the material does not blink";
    EXPECT_EQ(shared->color(), kRed);
}

TEST_F(BlinkerTest, NoCyclesMeansTheRoutineIsFreeAtOnce) {
    // No frame runs between Blink and the checks, so with no cycles to do the routine has to be
    // over when the call returns. If it still counted as running, the later Blink with 3 would be
    // ignored.
    blinker->totalBlinks = 1;
    blinker->Blink();
    EXPECT_FALSE(blinker->IsBlinking());
    EXPECT_EQ(Body(), kRed);
    blinker->totalBlinks = 3;
    blinker->Blink();
    EXPECT_TRUE(blinker->IsBlinking()) << "a later blink starts";
    EXPECT_EQ(Body(), kFlash);
}

TEST_F(BlinkerTest, SecondBlinkDoesNotRestartAndFirstColoursAreRestoredEverAfter) {
    blinker->Blink();  // 2 cycles of 0.5 s on, 0.5 s off: over after 2 s
    EXPECT_EQ(blinker->renderers.size(), 2u) << "the inactive wheel is found";
    // The second call comes 0.75 s into a 2 s blink, and the check at 0.75 + 1.35 = 2.1 s. Had
    // that call restarted the routine, it would run until 2.75 s and still be blinking at the
    // check.
    Step(0.75f);
    blinker->Blink();
    Step(1.35f);
    EXPECT_FALSE(blinker->IsBlinking()) << "the second call did not start it over";
    EXPECT_EQ(Body(), kRed);

    // Repainted since: blinks still restore what was recorded at the first call.
    body->sharedMaterials[0]->SetColor(kBlue);
    blinker->Blink();
    EXPECT_EQ(FlashesOver(3), 1) << "one more flash to go after the first, already lit";
    EXPECT_EQ(Body(), kRed);
    // Both slots of the wheel have to come back blue while the body comes back red, so one
    // recorded colour for the whole truck would not be enough.
    for (engine::Material* m :
         truck->transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()->materials())
        EXPECT_EQ(m->color(), kBlue) << m->name;
}

TEST_F(BlinkerTest, SwitchedOffMidBlinkItShowsTheRecordedColours) {
    blinker->Blink();
    ASSERT_EQ(Body(), kFlash);
    // The checks follow with no frame in between, so the colours must be restored and the routine
    // released by the disabling itself. The Blink after switching on again would otherwise be
    // refused as a second one.
    truck->SetActive(false);
    EXPECT_EQ(Body(), kRed);
    EXPECT_FALSE(blinker->IsBlinking());
    truck->SetActive(true);
    blinker->Blink();
    EXPECT_TRUE(blinker->IsBlinking());
}

class TypewriterTest : public testsupport::HeadlessScene {
protected:
    TypewriterText* Typewriter(const std::string& text) {
        // The text is in the label before the typewriter is added, whenever the component first
        // reads it. The listener is attached before any frame runs, because an empty text
        // completes within the first one.
        label = Create("Label")->AddComponent<engine::Text>();
        label->text = text;
        auto* t = label->gameObject().AddComponent<TypewriterText>();
        t->OnComplete.AddPersistentListener([this] { ++completed; });
        return t;
    }
    // A playing one-shot clip is an object in the scene under this name, so the count covers clips
    // that have not yet ended.
    int OneShots() {
        int n = 0;
        scene().ForEachObject([&](engine::GameObject& go) { n += go.name == "One shot audio"; });
        return n;
    }
    engine::Text* label = nullptr;
    int completed = 0;
};

TEST_F(TypewriterTest, EmptyTextCompletesAtOnceAndLeavesTheLabelEmpty) {
    Typewriter("");
    Frames(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(label->text, "");
    // Further frames must not raise the event again once typing is over.
    Frames(5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TypewriterTest, TypesOneCodePointAStepThenCompletes) {
    TypewriterText* t = Typewriter("Été!");  // four characters, six bytes
    t->delay = 1.0f;
    Frames(1);
    const char* expected[] = {"É", "Ét", "Été", "Été!"};
    // The first character is there after one frame, without waiting for the delay. Three steps of
    // 1 s bring the other three, and completion comes a further step after the last character, not
    // together with it.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(label->text, expected[k]) << k;
        EXPECT_EQ(completed, 0);
        if (k < 3) Step(1.0f);
    }
    EXPECT_EQ(t->fullText(), "Été!");
    Step(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->typing());
}

TEST_F(TypewriterTest, TicksOnTheFirstThirdAndFifthCharacterAtTheCamera) {
    engine::GameObject* cameraObject = Create("Main Camera");
    cameraObject->transform().SetPosition({5, 6, 7});
    cameraObject->AddComponent<engine::Camera>();
    TypewriterText* t = Typewriter("abcde");
    t->audioClip = engine::AudioClip::Tone("tick", 880, 10.0f);  // long enough to outlive the typing
    t->delay = 0.5f;
    std::vector<int> heard;
    Frames(1);
    for (int k = 0; k < 5; ++k) {
        // Counted before stepping, so entry k is the number of ticks after k + 1 characters. The
        // count rises at characters 1, 3 and 5, and since no clip ends during the 2.5 s it never
        // falls.
        heard.push_back(OneShots());
        Step(0.5f);
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2, 2, 3}));
    scene().ForEachObject([&](engine::GameObject& go) {
        if (go.name == "One shot audio") {
            EXPECT_EQ(go.transform().position(), engine::Vector3(5, 6, 7));
        }
    });
}

}  // namespace
