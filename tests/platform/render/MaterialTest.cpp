/*
 * Checks how materials answer for their properties and how renderers share or copy them, then how
 * the ambient light is worked out from the render settings. Reading sharedMaterial() leaves a
 * material common to its renderers, while material() and materials() put a private copy in the
 * slot, and several tests turn on that difference. The renderer tests need a headless scene for
 * their objects. The render settings and the list of enabled renderers are global, so the settings
 * test resets before and after itself.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/HeadlessScene.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Vector2;
using engine::Vector4;

// A lookup goes to the value set on the material, then to the shader's default, then to zero.
// "_Opacity" walks the last part: absent and 0 on Standard, then present and 0.3 once set.
TEST(MaterialTest, ShaderDefaultsUntilSetAndZeroForUnknownNames) {
    Material sky("Skybox/Procedural");
    EXPECT_TRUE(sky.HasProperty("_Exposure"));
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 1.3f);
    sky.SetFloat("_Exposure", 0.4f);
    EXPECT_FLOAT_EQ(sky.GetFloat("_Exposure"), 0.4f);

    Material water("Water");
    for (const char* name : {"_MainTex", "_BumpMap", "WaveSpeed", "_WaveScale", "_WaveOffset"})
        EXPECT_TRUE(water.HasProperty(name)) << name;

    Material lit("Standard");
    EXPECT_FALSE(lit.HasProperty("_Opacity"));
    EXPECT_FLOAT_EQ(lit.GetFloat("_Opacity"), 0.0f);
    lit.SetFloat("_Opacity", 0.3f);  // a property the shader lacks is kept once set
    EXPECT_TRUE(lit.HasProperty("_Opacity"));
    EXPECT_FLOAT_EQ(lit.GetFloat("_Opacity"), 0.3f);

    Material unknown("Custom/Nothing");  // drawn, and answering, as Standard
    EXPECT_TRUE(unknown.HasProperty("_Color"));
    EXPECT_EQ(unknown.color(), Color::white());
}

// The main colour, texture, offset and scale are shorthands for "_Color" and "_MainTex", so each
// is written by one route and read back by the other.
TEST(MaterialTest, MainColourTextureAndOffsetAreTheNamedProperties) {
    Material m;
    m.SetColor({0.2f, 0.4f, 0.6f, 1});
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.2f, 0.4f, 0.6f, 1}));
    auto tex = std::make_shared<engine::Texture2D>(2, 2, "body");
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.mainTexture(), tex);
    m.SetMainTextureOffset({0.25f, -0.5f});
    m.SetMainTextureScale({2, 3});
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), (Vector2{0.25f, -0.5f}));
    EXPECT_EQ(m.GetTextureScale("_MainTex"), (Vector2{2, 3}));
    EXPECT_EQ(m.mainTexture(), tex) << "offset and scale keep the texture";
    // An offset on another texture name leaves the main one alone.
    m.SetTextureOffset("_BumpMap", {0.9f, 0.9f});
    EXPECT_EQ(m.mainTextureOffset(), (Vector2{0.25f, -0.5f}));
    m.SetVector("_WaveOffset", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_EQ(m.GetVector("_WaveOffset"), (Vector4{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST(MaterialTest, EveryChangeMovesTheVersion) {
    Material m;
    auto v = m.version();
    m.SetFloat("_Glossiness", 0.1f);
    EXPECT_GT(m.version(), v);
    // The version is read again before each change, so every setter has to move it by itself and
    // cannot pass on an earlier one's step.
    v = m.version();
    m.SetMainTextureOffset({0.5f, 0});
    EXPECT_GT(m.version(), v);
    v = m.version();
    m.SetColor(Color::red());
    EXPECT_GT(m.version(), v);
}

class RendererMaterialTest : public testsupport::HeadlessScene {};

TEST_F(RendererMaterialTest, SharedMaterialChangesShowOnEveryRendererButInstancesAreOwn) {
    auto livery = Material::Create("Standard", "TruckBody");
    auto* a = Create("Truck")->AddComponent<engine::MeshRenderer>();
    auto* b = Create("Trailer")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(livery);
    b->SetSharedMaterial(livery);
    auto skin = std::make_shared<engine::Texture2D>(2, 2, "skin3");
    // Set after both renderers hold the material, so seeing the texture on each proves that they
    // point to one object.
    livery->SetMainTexture(skin);
    EXPECT_EQ(a->sharedMaterial()->mainTexture(), skin);
    EXPECT_EQ(b->sharedMaterial()->mainTexture(), skin);

    // a's own copy: made once, keeps the shared values, and changes only a.
    engine::Material* own = a->material();
    ASSERT_NE(own, livery.get());
    EXPECT_EQ(a->material(), own) << "the copy is made once";
    EXPECT_EQ(own->mainTexture(), skin);
    own->SetColor(Color::red());
    EXPECT_EQ(livery->color(), Color::white());
    EXPECT_EQ(b->sharedMaterial(), livery);
    EXPECT_EQ(a->sharedMaterial().get(), own);

    // A new shared material put in the slot later is copied again on the next material() call.
    auto other = Material::Create("Standard", "Other");
    a->SetSharedMaterial(other);
    EXPECT_NE(a->material(), other.get());
    EXPECT_EQ(other->color(), Color::white());
}

// Covers the copies made for several slots, and then the ways a renderer leaves the enabled list:
// its object deactivated, the renderer disabled, or the object destroyed.
TEST_F(RendererMaterialTest, MaterialsCopiesEverySlotAndEnabledListFollowsActivation) {
    auto m0 = Material::Create("Standard", "Frame"), m1 = Material::Create("Standard", "Body");
    auto* go = Create("Trailer");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    r->sharedMaterials = {m0, m1};
    auto copies = r->materials();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], m0.get());
    EXPECT_NE(copies[1], m1.get());
    EXPECT_EQ(copies[1]->name, "Body (Instance)");
    EXPECT_EQ(r->materialAt(1), copies[1]) << "one copy per slot, whichever way it is asked for";
    // Past the last slot the answer is null, not a new slot.
    EXPECT_EQ(r->materialAt(2), nullptr);

    // Compares pointers only and never follows r, so it can still be called after the renderer has
    // been destroyed.
    auto listed = [r] {
        const auto& list = engine::Renderer::Enabled();
        return std::find(list.begin(), list.end(), r) != list.end();
    };
    EXPECT_TRUE(listed());
    go->SetActive(false);
    EXPECT_FALSE(listed());
    go->SetActive(true);
    r->SetEnabled(false);
    EXPECT_FALSE(listed());
    // Enabled again before the object is destroyed; otherwise the renderer would already be off
    // the list and the last check would prove nothing.
    r->SetEnabled(true);
    engine::Destroy(go);
    // Destruction takes effect as the frame runs, so one frame must pass before the list is
    // checked.
    Frames(1);
    EXPECT_FALSE(listed());
}

// In flat mode the light is scaled by the intensity: 0.4 * 0.5 = 0.2. A negative intensity is held
// at 0.
TEST(RenderSettingsTest, AmbientFollowsIntensityAndSkyExposure) {
    engine::RenderSettings::Reset();
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
    engine::RenderSettings::SetAmbientLight({0.4f, 0.4f, 0.4f, 1});
    engine::RenderSettings::SetAmbientIntensity(0.5f);
    EXPECT_NEAR(engine::RenderSettings::EffectiveAmbient().r, 0.2f, 1e-6f);
    engine::RenderSettings::SetAmbientIntensity(-1);
    EXPECT_EQ(engine::RenderSettings::ambientIntensity(), 0.0f);

    engine::RenderSettings::Reset();
    auto sky = Material::Create("Skybox/Procedural", "Sky");
    engine::RenderSettings::SetSkybox(sky);
    // Taken with the shader's default exposure of 1.3. Setting 0.13 gives 0.13 / 1.3 = 0.1, so the
    // ambient light must fall to a tenth of this, without SetSkybox being called again.
    float day = engine::RenderSettings::EffectiveAmbient().g;
    sky->SetFloat("_Exposure", 0.13f);  // night: a tenth of the default exposure
    EXPECT_NEAR(engine::RenderSettings::EffectiveAmbient().g, day * 0.1f, 1e-5f);
    engine::RenderSettings::Reset();
    EXPECT_EQ(engine::RenderSettings::skybox(), nullptr);
}

}  // namespace
