// visuals (see VisualsTextures.h): the looks of the driving scene's small behaviours: the
// walkers' figures (boxes and a ball on the animator's pivots) and the arrow sign with its
// chevron board.
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"
#include "scenes/DrivingSceneComponents.h"
#include "scenes/VisualsMeshes.h"
#include "scenes/VisualsTextures.h"

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Vector3;

namespace {

struct FigureLooks {
    std::shared_ptr<Material> skin = visuals::Lit("Skin", {0.86f, 0.66f, 0.52f, 1}, 0.1f);
    std::shared_ptr<Material> trousers = visuals::Lit("Trousers", {0.14f, 0.16f, 0.24f, 1}, 0.05f);
    std::vector<std::shared_ptr<Material>> shirts = {
        visuals::Lit("Shirt", {0.8f, 0.2f, 0.15f, 1}, 0.05f), visuals::Lit("Shirt", {0.95f, 0.75f, 0.15f, 1}, 0.05f),
        visuals::Lit("Shirt", {0.2f, 0.55f, 0.3f, 1}, 0.05f), visuals::Lit("Shirt", {0.25f, 0.45f, 0.85f, 1}, 0.05f)};
};

const FigureLooks& Figures() {
    static const FigureLooks looks;
    return looks;
}

// A unit mesh under `pivot`, centred at `centre` and scaled to `size` (the pivot turns it).
void Piece(GameObject& pivot, const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<Material>& material,
           Vector3 centre, Vector3 size) {
    GameObject* go =
        visuals::MeshObject(pivot.scene(), pivot.name + " Look", &pivot.transform(), mesh, {material}, true);
    go->transform().SetLocalPosition(centre);
    go->transform().SetLocalScale(size);
}

void DressWalker(GameObject& walker, int look) {
    const FigureLooks& l = Figures();
    const auto& shirt = l.shirts[static_cast<std::size_t>(look) % l.shirts.size()];
    engine::Transform* hips = walker.transform().Find("Hips");
    if (!hips) return;
    Piece(hips->gameObject(), visuals::UnitBox(), shirt, {0, 0.3f, 0}, {0.42f, 0.6f, 0.24f});
    for (const char* leg : {"LeftLeg", "RightLeg"})
        if (engine::Transform* t = hips->Find(leg))
            Piece(t->gameObject(), visuals::UnitBox(), l.trousers, {0, -0.46f, 0}, {0.15f, 0.92f, 0.17f});
    for (const char* arm : {"LeftArm", "RightArm"})
        if (engine::Transform* t = hips->Find(arm))
            Piece(t->gameObject(), visuals::UnitBox(), shirt, {0, -0.3f, 0}, {0.1f, 0.62f, 0.12f});
    if (engine::Transform* head = hips->Find("Head"))
        Piece(head->gameObject(), visuals::UnitSphere(), l.skin, {0, 0.1f, 0}, {0.24f, 0.27f, 0.24f});
}

// Yellow chevrons pointing along +u on black, two to a tile.
std::shared_ptr<engine::Texture2D> Chevrons() {
    auto tex = std::make_shared<engine::Texture2D>(64, 32, "Chevrons");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / 64, v = (static_cast<float>(y) + 0.5f) / 32;
            const float d = u * 2 + std::fabs(v - 0.5f);
            const bool stripe = d - std::floor(d) < 0.38f && v > 0.1f && v < 0.9f;
            tex->SetPixel(x, y, stripe ? Color{1, 0.78f, 0.05f, 1} : Color{0.05f, 0.05f, 0.06f, 1});
        }
    tex->Apply();
    return tex;
}

void DressSign(GameObject& sign) {
    // Unlit, so it reads at dusk as a reflective board would; its own material, as it scrolls.
    auto face = Material::Create("Unlit/Texture", "ArrowBoard");
    face->SetMainTexture(Chevrons());
    face->SetMainTextureScale({2, 1});
    for (float x : {-1.6f, 1.6f})
        Piece(sign, visuals::UnitBox(), visuals::TheLooks().steel, {x, 1.6f, 0}, {0.15f, 3.2f, 0.15f});
    engine::Transform* board = sign.transform().Find("Board");
    if (!board) return;
    visuals::MeshObject(sign.scene(), "Board Look", board, engine::Mesh::Box({4.0f, 1.2f, 0.08f}), {face}, true);
}

}  // namespace

void InstallDrivingSceneComponentVisuals() {
    DrivingSceneComponents::Walker = [](GameObject& walker, int look) { DressWalker(walker, look); };
    DrivingSceneComponents::Sign = [](GameObject& sign) { DressSign(sign); };
}
