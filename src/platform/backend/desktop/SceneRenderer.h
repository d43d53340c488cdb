#pragma once
// SceneRenderer: draws what the loaded scenes hold, camera by camera (lowest depth first):
// opaque MeshRenderers near to far, the sky behind them, then transparent ones back to front.
// Lighting: the sun (RenderSettings::sun(), else the brightest directional Light) with a
// shadow map when the sun casts shadows (and the quality level draws shadows: QualityProfile),
// up to four point lights near the camera, and a
// hemisphere ambient from RenderSettings (its intensity, and the sky's "_Exposure" in Skybox
// mode); fog as RenderSettings says. Additive materials ("Particles/Additive": lamp glows and
// the pools of light under them at night) are drawn with the transparent ones, added onto the
// picture.
//
// Per frame it walks MeshRenderer::Enabled() once, takes each one's world matrix and box (kept by
// the renderer until it moves), culls against each camera's frustum and its layers' cull
// distances, and draws; the lists it fills are kept between frames, so a steady frame does not
// allocate.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backend/desktop/GlProgram.h"
#include "platform/backend/desktop/GpuTimer.h"
#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/RenderScale.h"

namespace engine {

class Camera;
class GpuResources;
class Light;
class Material;
class Mesh;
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
    // Draws every enabled camera into `target` (a framebuffer of the given size in pixels: the
    // window's, or a smaller one the scene is scaled up from; cameras keep their place in it).
    // Returns false when no camera drew (the caller clears the screen).
    bool Render(int width, int height, GLuint target = 0);
    const Stats& stats() const { return frameStats; }

    // When set, a timestamp goes into the command stream after each pass (benchmarks).
    GpuTimer* timer = nullptr;

private:
    struct Item {
        MeshRenderer* renderer;
        const std::shared_ptr<Mesh>* source;  // the filter's mesh, for the frame
        // Its GPU copy, looked up the first time the item is drawn (Drawn): most items are culled
        // by both the camera and the shadow map's square, and the lookup is a hash map's.
        const GpuMesh* mesh;
        Matrix4x4 model;
        Bounds bounds;
        std::uint64_t stamp;  // its transform's ChangeStamp()
    };
    struct Draw {
        const Item* item;
        int subMesh;
        const Material* material;
        int queue;  // the material's render queue
        // A moving caster's shadow may fall on it: it reads this frame's whole shadow map, after
        // the draws that only need the still casters' map (ShadowedByMovers).
        bool late;
        float depth;
    };
    struct LitUniforms {
        GLint model, viewProj, normalMat, mainST, color, emission, gloss, lit, mainTex;
        GLint sunDir, sunColor, ambSky, ambEquator, ambGround, cameraPos;
        GLint fogColor, fogParams, additive;
        GLint pointCount, pointPos, pointColor;
        GLint shadowMap, shadowMat, shadowStrength;
    };
    struct LitProgram {
        GlProgram program;
        LitUniforms u{};
    };

    void CollectItems();
    const GpuMesh* Drawn(Item& item);  // the item's GPU mesh, null when it has none
    void RenderCamera(Camera& camera);
    void RenderShadows(Camera& camera);
    // The casters that stand still are drawn into a map of their own, kept while the map's
    // square, the sun and those casters stay as they are; each frame starts from a copy of it
    // and adds the casters that move. Returns whether the still ones must be drawn again.
    bool SortCasters(const Camera& camera, const Matrix4x4& lightViewProj, std::uint64_t stillSince);
    void DrawCasters(const std::vector<const Item*>& casters, const Matrix4x4& lightViewProj);
    // Whether a moving caster's shadow can reach the box: the frame's map differs from the still
    // one only there.
    bool ShadowedByMovers(const Bounds& box) const;
    void DrawSky(const Camera& camera);
    // The lit program's variants: these bits, and the fog mode (0 none, 1 linear, 2 exponential,
    // 3 exponential squared) shifted by kFogShift.
    static constexpr int kBlended = 1, kShadows = 2, kSpecular = 4, kFogShift = 3, kVariants = 32;
    bool BuildLit(LitProgram& p, int variant, std::string& error);
    LitProgram* Lit(int variant);         // built on first use
    void ApplyQuality(float sceneScale);  // sceneScale: the target's share of the window
    void SetFrameLighting(LitProgram& p, Vector3 cameraPos);
    // flushEvery: hands the rasteriser each that many draws as they are sent (0: never), so
    // its threads start on the nearest while this thread is still sending the rest.
    void DrawList(LitProgram& p, std::span<const Draw> list, const Matrix4x4& viewProj, int flushEvery = 0);

    GpuResources& gpu;
    LitProgram opaqueLit, blendedLit;  // no shadows, highlights or fog; built at start-up
    std::array<std::unique_ptr<LitProgram>, kVariants> litPrograms;
    std::array<bool, kVariants> litFailed{};
    QualityProfile quality;
    int shadowMapSize = 1024;
    float shadowDistance = 75.0f;  // metres from the camera that get shadows
    GLuint targetFbo = 0;
    float pixelScaleX = 1, pixelScaleY = 1;
    GlProgram sky, depthOnly;
    GLint skyForward = -1, skyRight = -1, skyUp = -1, skyToSun = -1, skySunColor = -1, skyExposure = -1, skyZenith = -1,
          skyHorizon = -1, skyWarmHorizon = -1, skyGround = -1, skySunCos = -1;
    GLint depthModel = -1, depthViewProj = -1;
    GLuint skyVao = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    GLuint stillFbo = 0, stillTexture = 0;  // the still casters' map
    GLuint shadowSource = 0;                // the map this frame's pixels read
    bool shadowsReady = false;
    struct StillMap {
        bool valid = false;
        Vector3 focus, sun;  // the square's centre and the sun it was drawn with
        float radius = 0;
        int size = 0;
        std::uint64_t stillSince = 0;  // casters whose stamp is no newer were drawn in
        std::uint64_t casters = 0;     // a digest of which they were
    } still;
    // Transform::LatestStamp() after each of the last frames, oldest first: a caster whose stamp
    // is no newer than the oldest has not moved for that many frames.
    static constexpr int kSettleFrames = 30;
    std::array<std::uint64_t, kSettleFrames> frameStamps{};
    std::vector<const Item*> stillCasters, movingCasters;
    // Where the moving casters' shadows can fall this frame: their boxes swept along the sun,
    // overlapping ones merged.
    std::vector<Bounds> moverShadows;
    // The frame's map is the still one plus the moving casters. It is kept from frame to frame:
    // only the texels the last frame's movers were drawn over are copied back from the still
    // map, unless the still map has been drawn again since the last whole copy.
    struct TexelRect {
        int x0, y0, x1, y1;  // x1, y1 past the last texel
        bool Overlaps(const TexelRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    void CopyStill(const TexelRect& r);  // from the still map into the frame's, both bound
    // Notes where this frame's moving casters were drawn into the map and where their shadows
    // can fall (moverTexels, moverShadows).
    // farPoint: a point of the far plane of the map's box.
    void NoteMovers(const Matrix4x4& lightViewProj, Vector3 mapSun, Vector3 farPoint);
    std::vector<TexelRect> moverTexels;  // where the frame's map differs from the still one
    bool frameMapKept = false;           // whether it holds the still map outside moverTexels
    bool shadowReference = false;        // the map copied whole and read by every draw (a check)
    Matrix4x4 shadowMatrix = Matrix4x4::identity();

    Light* sun = nullptr;
    Vector3 sunDirection{0, -1, 0};
    Color sunColor = Color::black();
    std::vector<Camera*> cameras;
    std::vector<Item> items;
    std::vector<Draw> opaque, transparent;
    std::vector<std::pair<float, Light*>> points;
    Stats frameStats;
    void Mark() {
        if (timer) timer->Mark();
    }
};

}  // namespace engine
