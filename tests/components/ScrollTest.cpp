// Texture scrolling: the main-texture offset slides and wraps with the sign of its value, a
// scroll with nothing to scroll switches itself off, the named offsets of a slot move, and the
// water's wave offset wraps into [0, 1).
#include <cmath>
#include <gtest/gtest.h>

#include "components/ScrollingUVs.h"
#include "components/TextureScroll.h"
#include "components/WaterSample.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Vector2;
using Dir = TextureScroll::ScrollDirections;

class ScrollTest : public testsupport::HeadlessScene {
protected:
    engine::MeshRenderer* Sign(std::vector<std::shared_ptr<engine::Material>> materials) {
        auto* r = Create("Sign")->AddComponent<engine::MeshRenderer>();
        r->sharedMaterials = std::move(materials);
        return r;
    }
};

TEST_F(ScrollTest, WithNeitherRendererNorMaterialItSwitchesItselfOff) {
    // The object has no MeshRenderer and material is left unset, so the scroll finds no target. It
    // has to end up disabled without logging an error.
    auto* scroll = Create("Scroll")->AddComponent<TextureScroll>();
    scroll->Speed = 1;
    Frames(3);
    EXPECT_FALSE(scroll->enabled());
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 0);
    EXPECT_EQ(scroll->scrollOffset(), Vector2());
}

TEST_F(ScrollTest, OffsetMovesAlongItsAxisAndKeepsTheRemainderWithTheValuesSign) {
    // The remainder is cut towards zero, as std::fmod does it: 0.75 + 0.5 = 1.25 leaves 0.25, and
    // -3.25 leaves -0.25 where a floor-based wrap would give 0.75.
    struct Case {
        Dir direction;
        bool inverse;
        float speed;
        Vector2 start;
        Vector2 after;  // one second later
    } cases[] = {
        {Dir::X, false, 0.25f, {0, 0}, {0.25f, 0}},           {Dir::Y, false, 0.25f, {0, 0}, {0, 0.25f}},
        {Dir::X, true, 0.25f, {0, 0}, {-0.25f, 0}},            // negative, not wrapped to 0.75
        {Dir::X, false, 0.5f, {0.75f, 0.3f}, {0.25f, 0.3f}},   // passes 1; y untouched
        {Dir::Y, true, 0.5f, {0.4f, -0.75f}, {0.4f, -0.25f}},  // passes -1
        {Dir::X, false, -3.25f, {0, 0}, {-0.25f, 0}},
    };
    for (const Case& c : cases) {
        // A new material and sign for each case, so that no offset carries over from the one
        // before.
        auto material = engine::Material::Create("Standard", "Arrows");
        material->SetMainTextureOffset(c.start);
        engine::MeshRenderer* sign = Sign({material});
        sign->gameObject().SetActive(false);  // set up as the scene would, before it is enabled
        auto* scroll = sign->gameObject().AddComponent<TextureScroll>();
        scroll->meshRenderer = sign;
        scroll->ScrollDirection = c.direction;
        scroll->InverseDirection = c.inverse;
        scroll->Speed = c.speed;
        sign->gameObject().SetActive(true);
        Step(1.0f);
        // By now the slot holds the renderer's own copy of the material. That copy has moved,
        // while the original, still held in the local variable, must keep its starting offset.
        const Vector2 shown = sign->sharedMaterials[0]->mainTextureOffset();
        EXPECT_NEAR(shown.x, c.after.x, 1e-4f) << "speed " << c.speed;
        EXPECT_NEAR(shown.y, c.after.y, 1e-4f) << "speed " << c.speed;
        EXPECT_EQ(material->mainTextureOffset(), c.start) << "the scene's material stays as it was";
        engine::Destroy(&sign->gameObject());
        // Runs a frame after Destroy so that the old sign is gone before the next case is set up.
        Frames(1);
    }
}

TEST_F(ScrollTest, AGivenMaterialScrollsItself) {
    // Unlike a scroll that works through a renderer, one with its material field set moves that
    // very object, so the check reads the original material. The belt has no renderer at all.
    auto material = engine::Material::Create("Standard", "Belt");
    engine::GameObject* belt = Create("Belt");
    belt->SetActive(false);
    auto* scroll = belt->AddComponent<TextureScroll>();
    scroll->material = material;
    scroll->Speed = 0.5f;
    scroll->ScrollDirection = Dir::Y;
    belt->SetActive(true);
    Step(1.0f);
    EXPECT_NEAR(material->mainTextureOffset().y, 0.5f, 1e-4f);
}

TEST_F(ScrollTest, ScrollingUVsMovesTheNamedOffsetsOfItsSlotWhileTheRendererIsOn) {
    auto first = engine::Material::Create("Standard", "Bank"), second = engine::Material::Create("Water", "River");
    engine::MeshRenderer* river = Sign({first, second});
    auto* uvs = river->gameObject().AddComponent<ScrollingUVs>();
    uvs->materialIndex = 1;
    uvs->uvAnimationRate = {0.25f, -0.5f};
    Step(1.0f);
    // Fetched after the first step, when the slot already holds the renderer's own copy; taken
    // earlier, the pointer would refer to the shared material, which does not move.
    engine::Material* flowing = river->sharedMaterials[1].get();
    EXPECT_NEAR(flowing->GetTextureOffset("_MainTex").x, 0.25f, 1e-4f);
    EXPECT_NEAR(flowing->GetTextureOffset("_BumpMap").y, -0.5f, 1e-4f);
    EXPECT_EQ(river->sharedMaterials[0]->mainTextureOffset(), Vector2()) << "slot 0 untouched";
    EXPECT_EQ(second->mainTextureOffset(), Vector2()) << "the shared material untouched";

    river->SetEnabled(false);
    Step(1.0f);
    EXPECT_NEAR(flowing->GetTextureOffset("_MainTex").x, 0.25f, 1e-4f) << "held while the renderer is off";
    river->SetEnabled(true);
    // The running offset is (0.25, -0.5) after one second, (0.5, -1) after two and (0.75, -1.5)
    // after three. The second value was not written because the renderer was off, and -1.5 is
    // shown as its remainder -0.5.
    Step(1.0f);
    EXPECT_NEAR(flowing->GetTextureOffset("_MainTex").x, 0.75f, 1e-4f) << "the offset ran on meanwhile";
    EXPECT_NEAR(flowing->GetTextureOffset("_BumpMap").y, -0.5f, 1e-4f) << "-1.5 keeps its remainder";

    uvs->ScrollBump = false;
    // The sign has two slots, 0 and 1. The step has no check after it: the test passes if the
    // update gets through an index beyond the list.
    uvs->materialIndex = 5;  // no such slot: nothing to do
    Step(1.0f);
}

TEST_F(ScrollTest, WaterWaveOffsetWrapsEveryComponentIntoUnitRange) {
    const engine::Vector4 w = WaterSample::WaveOffset({19, 9, -16, -7}, 0.063f, 100.0f);
    // The factor comes to 0.315. The products are 5.985, 2.835, -5.04 and -2.205, which wrap to
    // 0.985, 0.835, 0.96 and 0.795. Taking the floor is what lifts the negative ones into [0, 1);
    // a remainder with the value's sign would leave -0.04 and -0.205.
    const float t = 0.063f * 100.0f / 20.0f;
    const float expected[] = {19 * t - std::floor(19 * t), 9 * t - std::floor(9 * t), -16 * t - std::floor(-16 * t),
                              -7 * t - std::floor(-7 * t)};
    const float got[] = {w.x, w.y, w.z, w.w};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(got[k], expected[k], 1e-4f) << k;
        EXPECT_GE(got[k], 0.0f);
        EXPECT_LT(got[k], 1.0f);
    }

    auto water = engine::Material::Create("Water", "Lake");
    auto* sample = Create("Lake")->AddComponent<WaterSample>();
    Step(0.5f);
    sample->mat = water;
    EXPECT_EQ(water->GetVector("_WaveOffset"), engine::Vector4()) << "no renderer: nothing moves";
    auto* lake = Sign({water});
    auto* moving = lake->gameObject().AddComponent<WaterSample>();
    moving->mat = water;
    Step(0.5f);
    // Reads the material that was given in mat, so the wave offset is written to that object and
    // not just to a copy held by the renderer.
    EXPECT_NE(water->GetVector("_WaveOffset"), engine::Vector4());
}

}  // namespace
