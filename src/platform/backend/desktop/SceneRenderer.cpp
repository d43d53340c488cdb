#include "platform/backend/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>

#include "platform/backend/desktop/GpuResources.h"
#include "platform/backend/desktop/ShaderSources.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScale.h"
#include "platform/render/RenderSettings.h"

namespace engine {
namespace {

struct Plane {
    Vector3 n;
    float d;
};

// The six planes of a GL clip-space frustum (Gribb and Hartmann), normals pointing inwards.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    Vector4 p[6] = {
        {r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
        {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
        {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w},
    };
    for (int i = 0; i < 6; ++i) {
        Vector3 n{p[i].x, p[i].y, p[i].z};
        float len = n.magnitude();
        out[i] = {n / (len > 0 ? len : 1), p[i].w / (len > 0 ? len : 1)};
    }
}

bool Visible(const Plane planes[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        float r = b.extents.x * std::fabs(p.n.x) + b.extents.y * std::fabs(p.n.y) + b.extents.z * std::fabs(p.n.z);
        if (Vector3::Dot(p.n, b.center) + p.d < -r) return false;
    }
    return true;
}

void NormalMatrix(const Matrix4x4& model, float out[9]) {
    Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

Vector3 Rgb(Color c) { return {c.r, c.g, c.b}; }

// Adds `v` to the first entry it overlaps, grown to hold both, or as an entry of its own.
template <class T, class Overlaps, class Join>
void AddMerged(std::vector<T>& list, const T& v, Overlaps overlaps, Join join) {
    for (T& entry : list)
        if (std::invoke(overlaps, entry, v)) {
            join(entry, v);
            return;
        }
    list.push_back(v);
}

// The shadow map's square moves in steps of about this many metres, so the map of the casters
// that stand still can be kept while the camera moves about inside one.
constexpr float kShadowStep = 8.0f;
// The still casters' map keeps the sun it was drawn with until the sun has moved about a quarter
// of a degree (the clock turns it slowly): cos 0.25 degrees.
constexpr float kSunKept = 0.9999905f;
// The margin around a moving caster's box where its shadow is looked for: the lookup's filter and
// offsets.
constexpr float kMoverShadowMargin = 0.5f;

// A depth texture compared in the lookup (sampler2DShadow). Beyond the map's edge everything
// compares as lit: the casters are drawn inside a rim of one texel that stays cleared, and a
// lookup past the edge reads the rim. (A border colour does the same per lookup, and costs a
// software rasteriser about a tenth of the frame.) Sixteen bits: the light's depth range is
// about 500 m, so a step is under a centimetre against a lookup bias of some 40 cm, and at half
// the bytes of a 24-bit map (stored in 32) a software rasteriser's lookups miss its caches less
// (4 % of the 2-core frame) and a copy from the still map is half the bytes.
void SizeShadowTexture(GLuint texture, int size) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool MakeShadowTarget(int size, GLuint& texture, GLuint& fbo) {
    glGenTextures(1, &texture);
    SizeShadowTexture(texture, size);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// The opaque draws handed to the rasteriser at a time: its threads start on the first (the
// nearest, which cover the most pixels) while this thread sends the rest, 3 to 4 % of the frame
// on 2 cores. Each hand-over makes a new batch of work that all its threads wait out: every 16
// draws cost 15 cores 5 %, every 32 nothing measurable, and the 2-core gain is the same.
constexpr int kOpaqueFlushEvery = 32;

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

}  // namespace

SceneRenderer::SceneRenderer(GpuResources& resources) : gpu(resources) {}

bool SceneRenderer::BuildLit(LitProgram& p, int variant, std::string& error) {
    std::string defines = "#version 330 core\n";
    if (variant & kBlended) defines += "#define BLENDED\n";
    if (variant & kShadows) defines += "#define SHADOWS\n";
    if (variant & kSpecular) defines += "#define SPECULAR\n";
    if (int fog = (variant >> kFogShift) & 3) defines += "#define FOG " + std::to_string(fog) + "\n";
    const std::string vertex = defines + shaders::kLitVert, fragment = defines + shaders::kLitFrag;
    const std::string name = "lit (variant " + std::to_string(variant) + ")";
    if (!p.program.Build(name.c_str(), vertex.c_str(), fragment.c_str(), error)) return false;
    const GlProgram& g = p.program;
    LitUniforms& u = p.u;
    u.model = g.Uniform("uModel");
    u.viewProj = g.Uniform("uViewProj");
    u.normalMat = g.Uniform("uNormalMat");
    u.mainST = g.Uniform("uMainST");
    u.color = g.Uniform("uColor");
    u.emission = g.Uniform("uEmission");
    u.gloss = g.Uniform("uGloss");
    u.lit = g.Uniform("uLit");
    u.mainTex = g.Uniform("uMainTex");
    u.sunDir = g.Uniform("uSunDir");
    u.sunColor = g.Uniform("uSunColor");
    u.ambSky = g.Uniform("uAmbSky");
    u.ambEquator = g.Uniform("uAmbEquator");
    u.ambGround = g.Uniform("uAmbGround");
    u.cameraPos = g.Uniform("uCameraPos");
    u.fogColor = g.Uniform("uFogColor");
    u.fogParams = g.Uniform("uFogParams");
    u.additive = g.Uniform("uAdditive");
    u.pointCount = g.Uniform("uPointCount");
    u.pointPos = g.Uniform("uPointPos");
    u.pointColor = g.Uniform("uPointColor");
    u.shadowMap = g.Uniform("uShadowMap");
    u.shadowMat = g.Uniform("uShadowMat");
    u.shadowStrength = g.Uniform("uShadowStrength");
    g.Use();
    glUniform1i(u.mainTex, 0);
    glUniform1i(u.shadowMap, 1);
    return true;
}

SceneRenderer::LitProgram* SceneRenderer::Lit(int variant) {
    auto& slot = litPrograms[static_cast<std::size_t>(variant)];
    if (!slot && !litFailed[static_cast<std::size_t>(variant)]) {
        auto program = std::make_unique<LitProgram>();
        std::string error;
        if (BuildLit(*program, variant, error)) {
            slot = std::move(program);
        } else {
            // The variant every driver compiled at start-up stands in.
            litFailed[static_cast<std::size_t>(variant)] = true;
            Debug::LogError("desktop: " + error);
        }
    }
    if (slot) return slot.get();
    return (variant & kBlended) ? &blendedLit : &opaqueLit;
}

bool SceneRenderer::Init(std::string& error) {
    // HAULWAY_SHADOW_REFERENCE=1: each frame's shadow map is copied whole and every draw reads it,
    // the plain way, for a check that the pictures of the kept map are the same.
    if (const char* v = std::getenv("HAULWAY_SHADOW_REFERENCE"); v && std::string(v) == "1") {
        shadowReference = true;
        Debug::Log("desktop: the shadow map is drawn whole each frame (HAULWAY_SHADOW_REFERENCE)");
    }
    // The plainest variants are built now, so a driver that cannot compile the program says so at
    // start-up; the others are built the first time a frame needs them.
    if (!BuildLit(opaqueLit, 0, error) || !BuildLit(blendedLit, kBlended, error)) return false;
    if (!sky.Build("sky", shaders::kSkyVert, shaders::kSkyFrag, error)) return false;
    if (!depthOnly.Build("depth", shaders::kDepthVert, shaders::kDepthFrag, error)) return false;
    skyForward = sky.Uniform("uRayForward");
    skyRight = sky.Uniform("uRayRight");
    skyUp = sky.Uniform("uRayUp");
    skyToSun = sky.Uniform("uToSun");
    skySunColor = sky.Uniform("uSunColor");
    skyExposure = sky.Uniform("uExposure");
    skyZenith = sky.Uniform("uZenith");
    skyHorizon = sky.Uniform("uHorizon");
    skyWarmHorizon = sky.Uniform("uWarmHorizon");
    skyGround = sky.Uniform("uGround");
    skySunCos = sky.Uniform("uSunCos");
    depthModel = depthOnly.Uniform("uModel");
    depthViewProj = depthOnly.Uniform("uViewProj");
    glGenVertexArrays(1, &skyVao);

    // The sun's shadow map, and the still casters' map each frame's map starts from.
    shadowsReady = MakeShadowTarget(shadowMapSize, shadowTexture, shadowFbo) &&
                   MakeShadowTarget(shadowMapSize, stillTexture, stillFbo);
    return true;
}

void SceneRenderer::CollectItems() {
    items.clear();
    for (MeshRenderer* mr : MeshRenderer::Enabled()) {
        if (mr->sharedMaterials.empty()) continue;
        MeshFilter* filter = mr->filter();
        if (!filter || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0) continue;
        const MeshRenderer::Placement& placed = mr->placement(filter->sharedMesh->bounds());
        items.push_back({mr, &filter->sharedMesh, nullptr, placed.model, placed.bounds, placed.stamp});
    }
    frameStats.renderers = static_cast<int>(items.size());
}

const GpuMesh* SceneRenderer::Drawn(Item& item) {
    if (!item.mesh) item.mesh = gpu.Get(*item.source);
    return item.mesh;
}

void SceneRenderer::ApplyQuality(float sceneScale) {
    quality = QualityProfile::ForLevel(QualitySettings::GetQualityLevel());
    if (const int size = quality.ShadowMapSizeAt(sceneScale); size != shadowMapSize && shadowsReady) {
        shadowMapSize = size;
        SizeShadowTexture(shadowTexture, size);
        SizeShadowTexture(stillTexture, size);
        still.valid = false;
    }
    shadowDistance = quality.shadowDistance;
}

bool SceneRenderer::Render(int width, int height, GLuint target) {
    frameStats = {};
    Camera::GetAllCameras(cameras);
    if (cameras.empty()) return false;
    CollectItems();
    targetFbo = target;
    // Cameras place themselves in the window's pixels; the target may be a smaller copy of it.
    pixelScaleX = static_cast<float>(width) / static_cast<float>(std::max(Screen::width(), 1));
    pixelScaleY = static_cast<float>(height) / static_cast<float>(std::max(Screen::height(), 1));
    ApplyQuality(std::max(pixelScaleX, pixelScaleY));

    // The sun: the one the settings name, else the brightest directional light.
    sun = RenderSettings::sun();
    if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
    if (!sun)
        for (Light* l : Light::Enabled())
            if (l->type == LightType::Directional && (!sun || l->intensity > sun->intensity)) sun = l;
    sunDirection = sun ? sun->transform().forward().normalized() : Vector3{0.3f, -0.8f, 0.5f}.normalized();
    sunColor = sun ? sun->color * sun->intensity : Color::black();

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise front faces, as the meshes are wound
    for (Camera* cam : cameras) RenderCamera(*cam);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // What has moved by now is newer than this frame.
    std::rotate(frameStamps.begin(), frameStamps.begin() + 1, frameStamps.end());
    frameStamps.back() = Transform::LatestStamp();
    return true;
}

void SceneRenderer::SetFrameLighting(LitProgram& p, Vector3 cameraPos) {
    p.program.Use();
    const LitUniforms& u = p.u;
    glUniform3f(u.sunDir, sunDirection.x, sunDirection.y, sunDirection.z);
    glUniform3f(u.sunColor, sunColor.r, sunColor.g, sunColor.b);
    // Ambient as a hemisphere: sky above, ground below, the equator at the sides.
    const float k = RenderSettings::ambientIntensity();
    Vector3 skyA, equatorA, groundA;
    const auto& skyMat = RenderSettings::skybox();
    switch (RenderSettings::ambientMode()) {
        case AmbientMode::Flat:
            skyA = equatorA = groundA = Rgb(RenderSettings::ambientLight()) * k;
            break;
        case AmbientMode::Trilight:
            skyA = Rgb(RenderSettings::ambientSkyColor()) * k;
            equatorA = Rgb(RenderSettings::ambientEquatorColor()) * k;
            groundA = Rgb(RenderSettings::ambientGroundColor()) * k;
            break;
        case AmbientMode::Skybox:
            if (skyMat) {
                // Light from the sky as drawn: its colours, as bright as its exposure.
                Color tint = skyMat->GetColor("_SkyTint");
                Color groundColor = skyMat->GetColor("_GroundColor");
                float e = skyMat->GetFloat("_Exposure") / 1.3f * k;
                skyA = Vector3{0.36f * 2 * tint.r, 0.50f * 2 * tint.g, 0.72f * 2 * tint.b} * e;
                equatorA = Vector3{0.42f * 2 * tint.r, 0.45f * 2 * tint.g, 0.48f * 2 * tint.b} * e;
                groundA = Rgb(groundColor) * (0.6f * e);
            } else {
                skyA = Rgb(RenderSettings::ambientSkyColor()) * k;
                equatorA = Rgb(RenderSettings::ambientEquatorColor()) * k;
                groundA = Rgb(RenderSettings::ambientGroundColor()) * k;
            }
            break;
    }
    glUniform3f(u.ambSky, skyA.x, skyA.y, skyA.z);
    glUniform3f(u.ambEquator, equatorA.x, equatorA.y, equatorA.z);
    glUniform3f(u.ambGround, groundA.x, groundA.y, groundA.z);
    glUniform3f(u.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    Color fc = RenderSettings::fogColor();
    glUniform3f(u.fogColor, fc.r, fc.g, fc.b);
    glUniform3f(u.fogParams, RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                RenderSettings::fogEndDistance());

    // The four point lights nearest the camera that reach towards it.
    points.clear();
    for (Light* l : Light::Enabled()) {
        if (l->type == LightType::Directional || l->intensity <= 0) continue;
        float d = (l->transform().position() - cameraPos).magnitude() - l->range;
        points.emplace_back(d, l);
    }
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int count = std::min<int>(4, static_cast<int>(points.size()));
    float pos[16] = {}, col[12] = {};
    for (int i = 0; i < count; ++i) {
        Light* l = points[static_cast<std::size_t>(i)].second;
        Vector3 lp = l->transform().position();
        pos[i * 4] = lp.x, pos[i * 4 + 1] = lp.y, pos[i * 4 + 2] = lp.z, pos[i * 4 + 3] = std::max(l->range, 0.01f);
        col[i * 3] = l->color.r * l->intensity, col[i * 3 + 1] = l->color.g * l->intensity,
                col[i * 3 + 2] = l->color.b * l->intensity;
    }
    glUniform1i(u.pointCount, count);
    glUniform4fv(u.pointPos, 4, pos);
    glUniform3fv(u.pointColor, 4, col);
    glUniform1f(u.shadowStrength, sun ? Mathf::Clamp01(sun->shadowStrength) : 0.0f);
    glUniformMatrix4fv(u.shadowMat, 1, GL_FALSE, shadowMatrix.m.data());
}

void SceneRenderer::RenderShadows(Camera& camera) {
    const Transform& ct = camera.transform();
    const float reach = std::min(shadowDistance, camera.farClipPlane);
    // Half a step wider than the part ahead of the camera that gets shadows, so that part is in
    // the square wherever the camera is inside its step.
    const float radius = reach * 0.6f + kShadowStep * 0.5f;
    Vector3 focus = ct.position() + ct.forward() * (reach * 0.45f);
    const Vector3 mapSun = still.valid && Vector3::Dot(still.sun, sunDirection) > kSunKept ? still.sun : sunDirection;
    Quaternion lightRot =
        Quaternion::LookRotation(mapSun, std::fabs(mapSun.y) > 0.99f ? Vector3::forward() : Vector3::up());
    // The square's centre in the light's frame, in steps of whole texels, so a still shadow's
    // edge keeps its texels when the square moves on.
    Matrix4x4 lightToWorld = Matrix4x4::TRS(Vector3::zero(), lightRot, Vector3::one());
    Matrix4x4 worldToLight = lightToWorld.inverse();
    Vector3 f = worldToLight.MultiplyPoint3x4(focus);
    const float texel = 2.0f * radius / static_cast<float>(shadowMapSize);
    const float step = std::max(1.0f, std::round(kShadowStep / texel)) * texel;
    f = {std::round(f.x / step) * step, std::round(f.y / step) * step, std::round(f.z / step) * step};
    focus = lightToWorld.MultiplyPoint3x4(f);
    const float back = 400.0f;
    Matrix4x4 view = Matrix4x4::TRS(focus - mapSun * back, lightRot, Vector3::one()).inverse();
    Matrix4x4 proj = Matrix4x4::Ortho(-radius, radius, -radius, radius, 1.0f, back + radius * 2.0f);
    Matrix4x4 viewProj = proj * view;

    const bool sameSquare = still.valid && still.size == shadowMapSize && still.radius == radius &&
                            still.focus == focus && still.sun == mapSun;
    if (!sameSquare || SortCasters(camera, viewProj, still.stillSince)) {
        // Whatever has not moved for a while is still from now on.
        SortCasters(camera, viewProj, frameStamps.front());
        still.valid = true;
        still.focus = focus;
        still.sun = mapSun;
        still.radius = radius;
        still.size = shadowMapSize;
        still.stillSince = frameStamps.front();
        glBindFramebuffer(GL_FRAMEBUFFER, stillFbo);
        glViewport(0, 0, shadowMapSize, shadowMapSize);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawCasters(stillCasters, viewProj);
        frameMapKept = false;
    }
    shadowSource = stillTexture;
    if (!movingCasters.empty()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo);
        glDisable(GL_SCISSOR_TEST);
        // Last frame's movers are wiped out with the still map's texels under them (a truck
        // covers a few per cent of the map); the whole map only after the still one changed.
        if (frameMapKept && !shadowReference) {
            for (const TexelRect& r : moverTexels) CopyStill(r);
        } else {
            CopyStill({0, 0, shadowMapSize, shadowMapSize});
        }
        frameMapKept = true;
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, shadowMapSize, shadowMapSize);
        DrawCasters(movingCasters, viewProj);
        shadowSource = shadowTexture;
        NoteMovers(viewProj, mapSun, focus + mapSun * (2.0f * radius));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    shadowMatrix = viewProj;
}

bool SceneRenderer::SortCasters(const Camera& camera, const Matrix4x4& lightViewProj, std::uint64_t stillSince) {
    Plane planes[6];
    FrustumPlanes(lightViewProj, planes);
    stillCasters.clear();
    movingCasters.clear();
    std::uint64_t digest = 0;
    bool settled = false;  // a moving caster that has stood still for a while
    for (Item& it : items) {
        if (it.renderer->shadowCastingMode == ShadowCastingMode::Off) continue;
        if (!((camera.cullingMask >> it.renderer->gameObject().layer) & 1)) continue;
        if (!Visible(planes, it.bounds) || !Drawn(it)) continue;
        if (it.stamp > stillSince) {
            movingCasters.push_back(&it);
            settled = settled || it.stamp <= frameStamps.front();
            continue;
        }
        stillCasters.push_back(&it);
        // Which casters, with which mesh and materials: added up, so their order does not count.
        std::uint64_t h =
            Mix(Mix(reinterpret_cast<std::uintptr_t>(it.renderer), reinterpret_cast<std::uintptr_t>(it.mesh)),
                it.mesh->version);
        for (const auto& m : it.renderer->sharedMaterials) h = Mix(h, reinterpret_cast<std::uintptr_t>(m.get()));
        digest += h;
    }
    const bool changed = digest != still.casters;
    still.casters = digest;
    return changed || settled;
}

void SceneRenderer::DrawCasters(const std::vector<const Item*>& casters, const Matrix4x4& lightViewProj) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, shadowMapSize - 2, shadowMapSize - 2);  // the rim stays lit
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthOnly.Use();
    glUniformMatrix4fv(depthViewProj, 1, GL_FALSE, lightViewProj.m.data());
    const auto draw = [this](GLsizei first, GLsizei count) {
        if (count == 0) return;
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(first) * 4));
        ++frameStats.shadowDrawCalls;
    };
    for (const Item* it : casters) {
        glUniformMatrix4fv(depthModel, 1, GL_FALSE, it->model.m.data());
        if (const auto& stand = it->renderer->shadowMesh) {
            // A stand-in is a caster's solid shape: all of it, in one draw.
            const GpuMesh* g = gpu.Get(stand);
            if (!g || g->subMeshes.empty()) continue;
            glBindVertexArray(g->vao);
            draw(0, g->subMeshes.back().first + g->subMeshes.back().count);
            continue;
        }
        glBindVertexArray(it->mesh->vao);
        // Depth alone does not care which material a triangle has: sub-meshes that follow one
        // another in the index buffer (a wheel's tyre and hub) go in one draw.
        GLsizei first = 0, count = 0;
        const auto send = [&] {
            draw(first, count);
            count = 0;
        };
        for (std::size_t s = 0; s < it->mesh->subMeshes.size(); ++s) {
            std::size_t slot = std::min(s, it->renderer->sharedMaterials.size() - 1);
            const Material* m = it->renderer->sharedMaterials[slot].get();
            const Shader* shader = m ? &m->shaderInfo() : nullptr;
            if (!shader || shader->transparent || shader->lighting == ShaderLighting::Sky) {
                send();
                continue;
            }
            const auto& range = it->mesh->subMeshes[s];
            if (range.count == 0) continue;
            if (count > 0 && first + count != range.first) send();
            if (count == 0) first = range.first;
            count += range.count;
        }
        send();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::NoteMovers(const Matrix4x4& lightViewProj, Vector3 mapSun, Vector3 farPoint) {
    moverTexels.clear();
    for (const Item* it : movingCasters) {
        // The texels it was drawn over: its box in the light's view, which is orthographic (no
        // divide), with a texel more each way for the rounding.
        const Bounds seen = lightViewProj.MultiplyBounds(it->bounds);
        const auto texel = [this](float ndc, bool up) {
            const float t = (ndc * 0.5f + 0.5f) * static_cast<float>(shadowMapSize);
            return std::clamp(static_cast<int>(up ? std::ceil(t) + 1 : std::floor(t) - 1), 0, shadowMapSize);
        };
        const TexelRect r{texel(seen.min().x, false), texel(seen.min().y, false), texel(seen.max().x, true),
                          texel(seen.max().y, true)};
        if (r.x1 > r.x0 && r.y1 > r.y0)
            AddMerged(moverTexels, r, &TexelRect::Overlaps, [](TexelRect& a, const TexelRect& b) {
                a = {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
            });
        // Where its shadow can fall: the box swept along the light to the far side of the map's
        // box, past which nothing is drawn into the map.
        Bounds box = it->bounds;
        box.extents += Vector3::one() * kMoverShadowMargin;
        const float length = std::max(Vector3::Dot(farPoint - box.center, mapSun), 0.0f);
        AddMerged(moverShadows, box.Swept(mapSun * length), &Bounds::Intersects,
                  [](Bounds& a, const Bounds& b) { a.Encapsulate(b); });
    }
}

void SceneRenderer::CopyStill(const TexelRect& r) {
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
}

bool SceneRenderer::ShadowedByMovers(const Bounds& box) const {
    return std::any_of(moverShadows.begin(), moverShadows.end(), [&](const Bounds& b) { return b.Intersects(box); });
}

void SceneRenderer::DrawSky(const Camera& camera) {
    const auto& skyMat = RenderSettings::skybox();
    const Transform& ct = camera.transform();
    const float tanY = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f), tanX = tanY * camera.aspect();
    const Vector3 f = ct.forward(), r = ct.right() * tanX, up = ct.up() * tanY;
    const Vector3 toSun = -sunDirection;
    // The sky's colours: a blue zenith over a pale horizon, tinted (0.5 is neutral); a low sun
    // warms the horizon, most of all on its own side.
    Color tint = skyMat->GetColor("_SkyTint");
    Vector3 t{tint.r * 2, tint.g * 2, tint.b * 2};
    Vector3 zenith = Vector3::Scale({0.22f, 0.45f, 0.86f}, t), horizon = Vector3::Scale({0.70f, 0.80f, 0.92f}, t);
    const float warm = (1.0f - Mathf::InverseLerp(0.0f, 0.35f, toSun.y)) * Mathf::InverseLerp(-0.2f, 0.0f, toSun.y);
    Vector3 warmHorizon = Vector3::Lerp(horizon, {1.0f, 0.62f, 0.35f}, warm);
    horizon = Vector3::Lerp(horizon, {1.0f, 0.62f, 0.35f}, warm * 0.35f);
    Color ground = skyMat->GetColor("_GroundColor");
    Color sc = sun ? sun->color * std::min(sun->intensity, 1.5f) : Color::black();
    const float radius = 0.006f + skyMat->GetFloat("_SunSize") * 0.12f;
    sky.Use();
    glUniform3f(skyForward, f.x, f.y, f.z);
    glUniform3f(skyRight, r.x, r.y, r.z);
    glUniform3f(skyUp, up.x, up.y, up.z);
    glUniform3f(skyToSun, toSun.x, toSun.y, toSun.z);
    glUniform3f(skySunColor, sc.r, sc.g, sc.b);
    glUniform1f(skyExposure, skyMat->GetFloat("_Exposure") / 1.3f);
    glUniform3f(skyZenith, zenith.x, zenith.y, zenith.z);
    glUniform3f(skyHorizon, horizon.x, horizon.y, horizon.z);
    glUniform3f(skyWarmHorizon, warmHorizon.x, warmHorizon.y, warmHorizon.z);
    glUniform3f(skyGround, ground.r, ground.g, ground.b);
    glUniform1f(skySunCos, std::cos(radius));
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_CULL_FACE);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::RenderCamera(Camera& camera) {
    Rect pr = camera.pixelRect();
    if (pr.width < 1 || pr.height < 1) return;
    const Transform& ct = camera.transform();
    Vector3 cameraPos = ct.position();
    Matrix4x4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();

    // What the quality level leaves out costs nothing: each mix of shadows, highlights and fog is
    // its own program, with no per-pixel test of a switch.
    const bool wantShadows =
        quality.shadows && shadowsReady && sun && sun->shadows != LightShadows::None && &camera == Camera::main();
    moverShadows.clear();
    if (wantShadows) {
        RenderShadows(camera);
        // Handed to the rasteriser now: under a software one its threads draw the map while this
        // thread goes on with the camera's draws, instead of everything waiting for the swap.
        glFlush();
    }
    Mark();
    int variant = (wantShadows ? kShadows : 0) | (quality.specular ? kSpecular : 0);
    if (quality.fog && RenderSettings::fog()) {
        const FogMode mode = RenderSettings::fogMode();
        variant |= (mode == FogMode::Linear ? 1 : mode == FogMode::Exponential ? 2 : 3) << kFogShift;
    }

    const GLint x0 = static_cast<GLint>(std::lround(pr.x * pixelScaleX)),
                y0 = static_cast<GLint>(std::lround(pr.y * pixelScaleY));
    const GLint x1 = static_cast<GLint>(std::lround((pr.x + pr.width) * pixelScaleX));
    const GLint y1 = static_cast<GLint>(std::lround((pr.y + pr.height) * pixelScaleY));
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    const bool drawSky = camera.clearFlags == CameraClearFlags::Skybox && RenderSettings::skybox();
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (drawSky) {
                // The sky, drawn at the far plane after the opaque work, fills every pixel nothing
                // else did: there is no colour to clear.
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor: {
            Color bg = camera.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    Plane planes[6];
    FrustumPlanes(viewProj, planes);
    Vector3 forward = ct.forward();
    opaque.clear();
    transparent.clear();
    for (Item& it : items) {
        const int layer = it.renderer->gameObject().layer;
        if (!((camera.cullingMask >> layer) & 1)) continue;
        if (!Visible(planes, it.bounds) || !camera.WithinCullDistance(layer, it.bounds)) {
            ++frameStats.culled;
            continue;
        }
        if (it.renderer->shadowCastingMode == ShadowCastingMode::ShadowsOnly || !Drawn(it)) continue;
        float depth = Vector3::Dot(it.bounds.center - cameraPos, forward);
        const bool late = ShadowedByMovers(it.bounds);
        for (std::size_t s = 0; s < it.mesh->subMeshes.size(); ++s) {
            std::size_t slot = std::min(s, it.renderer->sharedMaterials.size() - 1);
            const Material* m = it.renderer->sharedMaterials[slot].get();
            if (!m) continue;
            const int queue = m->effectiveRenderQueue();
            (queue >= 2500 ? transparent : opaque).push_back({&it, static_cast<int>(s), m, queue, late, depth});
        }
    }
    // Near to far, so the depth test rejects hidden pixels before they are shaded (the cost that
    // counts on a software rasteriser); material changes are cheap next to that. A later opaque
    // queue goes after the whole earlier one: what everything stands on (the ground) is drawn
    // last, only where nothing already covers it. Within a queue, the draws a moving caster's
    // shadow can reach go after the rest (see the binding of the maps below).
    std::sort(opaque.begin(), opaque.end(), [this](const Draw& a, const Draw& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.late != b.late && !shadowReference) return b.late;
        if (a.depth != b.depth) return a.depth < b.depth;
        return std::less<const Material*>{}(a.material, b.material);
    });
    std::sort(transparent.begin(), transparent.end(), [](const Draw& a, const Draw& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });

    // The draws no moving caster's shadow reaches read the still casters' map, drawn in an
    // earlier frame, where this frame's map holds the same. A software rasteriser holds back a
    // draw that reads a map drawn this frame until the whole map is drawn; the draws that need
    // it come after all the others, when it has long been done.
    const auto bindShadowMap = [](GLuint map) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, map);
        glActiveTexture(GL_TEXTURE0);
    };
    const std::span<const Draw> all(opaque);
    const std::size_t firstLate =
        shadowReference
            ? 0
            : static_cast<std::size_t>(
                  std::find_if(opaque.begin(), opaque.end(), [](const Draw& d) { return d.late; }) - opaque.begin());

    glDisable(GL_BLEND);
    LitProgram& opaqueProgram = *Lit(variant);
    SetFrameLighting(opaqueProgram, cameraPos);
    bindShadowMap(stillTexture);
    DrawList(opaqueProgram, all.first(firstLate), viewProj, kOpaqueFlushEvery);
    bindShadowMap(shadowSource);
    if (firstLate < all.size()) DrawList(opaqueProgram, all.subspan(firstLate), viewProj, kOpaqueFlushEvery);
    glFlush();  // the opaque work is rasterised while the sky, the transparent ones and the UI are sent
    Mark();
    // The sky after the opaque work, at the far plane: only pixels nothing covered pay for it.
    if (drawSky) DrawSky(camera);
    Mark();
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        LitProgram& blendedProgram = *Lit(variant | kBlended);
        SetFrameLighting(blendedProgram, cameraPos);
        DrawList(blendedProgram, transparent, viewProj);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    Mark();
    glBindVertexArray(0);
}

void SceneRenderer::DrawList(LitProgram& p, std::span<const Draw> list, const Matrix4x4& viewProj, int flushEvery) {
    p.program.Use();
    const LitUniforms& u = p.u;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.m.data());
    const Material* boundMaterial = nullptr;
    const Item* boundItem = nullptr;
    bool additiveBound = false;
    bool frontIsCw = true;
    int sent = 0;
    for (const Draw& d : list) {
        if (d.material != boundMaterial) {
            const Material& m = *d.material;
            const Shader& shader = m.shaderInfo();
            Color c = m.color();
            glUniform4f(u.color, c.r, c.g, c.b, shader.transparent ? c.a : 1.0f);
            // Additive materials (lamp glows, pools of light) add their light onto the picture.
            if (shader.transparent && shader.additive != additiveBound) {
                if (shader.additive)
                    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
                else
                    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                additiveBound = shader.additive;
            }
            glUniform1i(u.additive, shader.additive ? 1 : 0);
            // A property neither the material nor its shader has reads as zero: no glow, no gloss.
            Color e = m.GetColor("_EmissionColor");
            glUniform3f(u.emission, e.r, e.g, e.b);
            glUniform1f(u.gloss, Mathf::Clamp01(m.GetFloat("_Glossiness")));
            glUniform1i(u.lit, shader.lighting == ShaderLighting::Lit ? 1 : 0);
            Vector2 scale = m.mainTextureScale(), offset = m.mainTextureOffset();
            glUniform4f(u.mainST, scale.x, scale.y, offset.x, offset.y);
            glBindTexture(GL_TEXTURE_2D, gpu.Get(m.mainTexture()));
            boundMaterial = d.material;
        }
        if (d.item != boundItem) {
            glUniformMatrix4fv(u.model, 1, GL_FALSE, d.item->model.m.data());
            float nm[9];
            NormalMatrix(d.item->model, nm);
            glUniformMatrix3fv(u.normalMat, 1, GL_FALSE, nm);
            glBindVertexArray(d.item->mesh->vao);
            // A mirrored object turns its winding over.
            bool cw = Determinant3(d.item->model) >= 0;
            if (cw != frontIsCw) {
                glFrontFace(cw ? GL_CW : GL_CCW);
                frontIsCw = cw;
            }
            boundItem = d.item;
        }
        const auto& range = d.item->mesh->subMeshes[static_cast<std::size_t>(d.subMesh)];
        if (range.count == 0) continue;
        glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * 4));
        if (flushEvery > 0 && ++sent % flushEvery == 0) glFlush();
        ++frameStats.drawCalls;
        frameStats.triangles += range.count / 3;
    }
    if (!frontIsCw) glFrontFace(GL_CW);
    if (additiveBound) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace engine
