#pragma once
// How much of the window the 3D scene is drawn at, and what each quality level draws.
//
// RenderScale: the player's choice, 50 to 100 % of the window in each direction (the picture is
// scaled up to the window; the UI is always drawn at full size), and whether the scale follows the
// frame rate (dynamic resolution). The desktop backend reads it every frame.
//
// QualityProfile: what a quality level (QualitySettings, 0 to 5) turns on: 0-1 draw no shadows,
// no fog, no highlights and at most 70 % of the window; 2-3 a smaller, nearer shadow map, no
// highlights and at most 85 %; 4-5 everything at any scale.
//
// DynamicResolution: moves the scale between 50 % and a ceiling so the frame fits the frame-rate
// cap. It averages the frame time over a window of frames, steps down at once when over budget,
// and steps up only when the frame it predicts at the larger scale (pixel work grows with the
// square of the scale) would still fit with room to spare, so it settles instead of swinging.
namespace engine {

class RenderScale {
public:
    static constexpr float kMin = 0.5f, kMax = 1.0f;
    static float scale() { return chosen; }
    // Clamped to kMin..kMax; a value that is not a number leaves the full size.
    static void SetScale(float value);
    static bool dynamic() { return follows; }
    static void SetDynamic(bool value) { follows = value; }
    static void Reset() {
        chosen = kMax;
        follows = false;
    }

private:
    static inline float chosen = kMax;
    static inline bool follows = false;
};

struct QualityProfile {
    bool shadows = true;
    int shadowMapSize = 1024;
    float shadowDistance = 75.0f;  // metres from the camera that get shadows
    bool fog = true;
    bool specular = true;
    float maxScale = 1.0f;  // the most of the window the scene is drawn at

    static QualityProfile ForLevel(int level);
    // The shadow map's side for a scene drawn at `renderScale` of the window: shrunk with the
    // scene, so a shadow texel keeps covering about as many pixels (and a smaller scene pays for
    // a smaller map), in steps of 256 texels so a moving scale rarely makes a new map; 256 at least.
    int ShadowMapSizeAt(float renderScale) const;
};

class DynamicResolution {
public:
    static constexpr float kStep = 0.05f;
    static constexpr int kWindow = 12;  // frames averaged before each decision

    // Feeds one frame's work (milliseconds, without any wait for the cap) and returns the scale
    // to draw the next frames at, within kMin..ceiling. A target rate of 0 or less means 60.
    float Update(double frameMs, int targetFps, float ceiling);
    float scale() const { return current; }
    void Restart(float value) {
        current = value;
        sum = 0;
        frames = 0;
    }

private:
    float current = RenderScale::kMax;
    double sum = 0;
    int frames = 0;
};

}  // namespace engine
