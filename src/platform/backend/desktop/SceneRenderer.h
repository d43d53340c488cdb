#pragma once
// SceneRenderer: draws what the loaded scenes hold, camera by camera (lowest depth first):
// the sky, opaque MeshRenderers (sorted to save state changes), then transparent ones back to
// front. Lighting: the sun (RenderSettings::sun(), else the brightest directional Light) with a
// shadow map when the sun casts shadows (and the quality level is 2 or more), up to four point lights near the camera, and a
// hemisphere ambient from RenderSettings (its intensity, and the sky's "_Exposure" in Skybox
// mode); fog as RenderSettings says. Additive materials ("Particles/Additive": lamp glows and
// the pools of light under them at night) are drawn with the transparent ones, added onto the
// picture.
//
// Per frame it walks Renderer::Enabled() once, computes each one's world matrix and box, culls
// against each camera's frustum and draws; the lists it fills are kept between frames, so a
// steady frame does not allocate.
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/backend/desktop/GlProgram.h"
#include "platform/backend/desktop/GpuTimer.h"
#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Matrix4x4.h"

namespace engine {

class Camera;
class GpuResources;
class Light;
class Material;
class MeshRenderer;
struct GpuMesh;

class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int shadowDrawCalls = 0;
        int renderers = 0;
        int culled = 0;
    };

    explicit SceneRenderer(GpuResources& resources);
    bool Init(std::string& error);
    // Draws every enabled camera into the default framebuffer of the given size (pixels).
    // Returns false when no camera drew (the caller clears the screen).
    bool Render(int width, int height);
    const Stats& stats() const { return frameStats; }

    // When set, a timestamp goes into the command stream after each pass (benchmarks).
    GpuTimer* timer = nullptr;
    int shadowMapSize = 1024;
    float shadowDistance = 75.0f;  // metres from the camera that get shadows

private:
    struct Item {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        Matrix4x4 model;
        Bounds bounds;
    };
    struct Draw {
        const Item* item;
        int subMesh;
        const Material* material;
        int queue;  // the material's render queue
        float depth;
    };
    struct LitUniforms {
        GLint model, viewProj, normalMat, mainST, color, emission, gloss, lit, mainTex;
        GLint sunDir, sunColor, ambSky, ambEquator, ambGround, cameraPos;
        GLint fogColor, fogParams, fogMode, additive;
        GLint pointCount, pointPos, pointColor;
        GLint shadowMap, shadowMat, shadowOn, shadowStrength;
    };
    struct LitProgram {
        GlProgram program;
        LitUniforms u{};
    };

    void CollectItems();
    void RenderCamera(Camera& camera);
    void RenderShadows(Camera& camera);
    void DrawSky(const Camera& camera);
    bool BuildLit(LitProgram& p, bool blended, std::string& error);
    void SetFrameLighting(LitProgram& p, Vector3 cameraPos, bool shadowsOn);
    void DrawList(LitProgram& p, const std::vector<Draw>& list, const Matrix4x4& viewProj);

    GpuResources& gpu;
    LitProgram opaqueLit, blendedLit;
    GlProgram sky, depthOnly;
    GLint skyForward = -1, skyRight = -1, skyUp = -1, skyToSun = -1, skySunColor = -1, skyExposure = -1, skyZenith = -1,
          skyHorizon = -1, skyWarmHorizon = -1, skyGround = -1, skySunCos = -1;
    GLint depthModel = -1, depthViewProj = -1;
    GLuint skyVao = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    bool shadowsReady = false;
    Matrix4x4 shadowMatrix = Matrix4x4::identity();

    Light* sun = nullptr;
    Vector3 sunDirection{0, -1, 0};
    Color sunColor = Color::black();
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<Draw> opaque, transparent;
    std::vector<std::pair<float, Light*>> points;
    Stats frameStats;
    void Mark() { if (timer) timer->Mark(); }
};

}  // namespace engine
