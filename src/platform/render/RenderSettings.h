#pragma once
// RenderSettings: the scene-wide look: ambient light, the sky material, the sun and fog.
// Scene builders set these while building; the day-night cycle drives the ambient intensity and
// the sky's "_Exposure" from then on. Reset() returns the defaults (tests, a new game).
#include <memory>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Material;
class Light;

enum class AmbientMode { Skybox, Trilight, Flat };
enum class FogMode { Linear, Exponential, ExponentialSquared };

class RenderSettings {
public:
    static AmbientMode ambientMode() { return mode; }
    static void SetAmbientMode(AmbientMode value) { mode = value; }
    // The ambient colour (Flat mode) and the sky/equator/ground colours (Trilight mode).
    static Color ambientLight() { return ambient; }
    static void SetAmbientLight(Color value) { ambient = value; }
    static Color ambientSkyColor() { return sky; }
    static void SetAmbientSkyColor(Color value) { sky = value; }
    static Color ambientEquatorColor() { return equator; }
    static void SetAmbientEquatorColor(Color value) { equator = value; }
    static Color ambientGroundColor() { return ground; }
    static void SetAmbientGroundColor(Color value) { ground = value; }
    // Scales the ambient light; 1 is as set, 0 leaves only direct light.
    static float ambientIntensity() { return intensity; }
    static void SetAmbientIntensity(float value) { intensity = value < 0 ? 0 : value; }

    // The sky material (shader "Skybox/Procedural"); its "_Exposure" brightens or darkens the sky.
    static const std::shared_ptr<Material>& skybox() { return skyMaterial; }
    static void SetSkybox(std::shared_ptr<Material> material) { skyMaterial = std::move(material); }
    // The light the sky and the renderer treat as the sun; empty: the brightest directional light.
    static Light* sun() { return sunLight.get(); }
    static void SetSun(Light* light);

    static bool fog() { return fogOn; }
    static void SetFog(bool value) { fogOn = value; }
    static Color fogColor() { return fogTint; }
    static void SetFogColor(Color value) { fogTint = value; }
    static FogMode fogMode() { return fogKind; }
    static void SetFogMode(FogMode value) { fogKind = value; }
    static float fogDensity() { return density; }
    static void SetFogDensity(float value) { density = value; }
    static float fogStartDistance() { return fogStart; }
    static void SetFogStartDistance(float value) { fogStart = value; }
    static float fogEndDistance() { return fogEnd; }
    static void SetFogEndDistance(float value) { fogEnd = value; }

    // The ambient colour the renderer applies: mode colour (the sky colour in Skybox mode, tinted
    // by the sky's exposure) times the intensity.
    static Color EffectiveAmbient();
    static void Reset();

private:
    static inline AmbientMode mode = AmbientMode::Skybox;
    static inline Color ambient{0.212f, 0.227f, 0.259f, 1};
    static inline Color sky{0.212f, 0.227f, 0.259f, 1};
    static inline Color equator{0.114f, 0.125f, 0.133f, 1};
    static inline Color ground{0.047f, 0.043f, 0.035f, 1};
    static inline float intensity = 1.0f;
    static inline std::shared_ptr<Material> skyMaterial;
    static inline Ref<Light> sunLight;
    static inline bool fogOn = false;
    static inline Color fogTint{0.5f, 0.5f, 0.5f, 1};
    static inline FogMode fogKind = FogMode::ExponentialSquared;
    static inline float density = 0.01f, fogStart = 0.0f, fogEnd = 300.0f;
};

}  // namespace engine
