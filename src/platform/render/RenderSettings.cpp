/*
 * Works out the ambient colour from the scene-wide settings and puts those settings back to their
 * defaults. The state is static, one set for the whole process, and Reset is handed to
 * ProcessState during static initialisation.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/ProcessState.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace engine {

namespace {
const bool registered = ProcessState::Register("RenderSettings", &RenderSettings::Reset);
}  // namespace

void RenderSettings::SetSun(Light* light) { sunLight = Ref<Light>(light); }

Color RenderSettings::EffectiveAmbient() {
    Color base = ambient;
    if (mode == AmbientMode::Trilight) {
        base = sky;
    } else if (mode == AmbientMode::Skybox) {
        // Light from the sky: its tint, as bright as its exposure makes it (1.3 is the sky's default).
        base = sky;
        if (skyMaterial) {
            // An exposure of 0.65 gives 0.65 / 1.3 = 0.5, half the sky colour; with no sky
            // material the colour is used unscaled.
            float exposure = skyMaterial->GetFloat("_Exposure") / 1.3f;
            base = base * exposure;
        }
    }
    Color c = base * intensity;
    c.a = 1;
    return c;
}

// These values repeat the initialisers in the header, so a changed default has to be changed in
// both places.
void RenderSettings::Reset() {
    mode = AmbientMode::Skybox;
    ambient = {0.212f, 0.227f, 0.259f, 1};
    sky = {0.212f, 0.227f, 0.259f, 1};
    equator = {0.114f, 0.125f, 0.133f, 1};
    ground = {0.047f, 0.043f, 0.035f, 1};
    intensity = 1.0f;
    skyMaterial.reset();
    sunLight.Reset();
    fogOn = false;
    fogTint = {0.5f, 0.5f, 0.5f, 1};
    fogKind = FogMode::ExponentialSquared;
    density = 0.01f;
    fogStart = 0.0f;
    fogEnd = 300.0f;
}

}  // namespace engine
