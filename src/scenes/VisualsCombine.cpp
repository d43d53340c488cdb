/*
 * Merges the scene's unmoving meshes into one object per square of a ground grid, then shows or
 * hides whole squares by distance. CombineStaticMeshes walks the scene for suitable meshes, groups
 * them by the centre of their bounds and has an XCombiner merge each group. The resulting
 * renderers go to a CellStreamer, whose LateUpdate switches them as the main camera moves.
 */
#include "scenes/VisualsCombine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "components/XCombiner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace VisualsCombine {

namespace {

// Looks and colliders only: anything else on the object (a behaviour) might move it.
bool StaticLooks(const engine::GameObject& go) {
    for (const auto& c : go.Components()) {
        engine::Component* p = c.get();
        if (p != &go.transform() && !dynamic_cast<engine::MeshFilter*>(p) && !dynamic_cast<engine::MeshRenderer*>(p) &&
            !dynamic_cast<engine::Collider*>(p))
            return false;
    }
    return true;
}

// An inactive object or a Rigidbody ends the walk for its whole subtree. Failing the later tests
// drops only the object itself, and its children are still visited.
void Collect(engine::Transform& t, std::vector<engine::MeshFilter*>& out) {
    engine::GameObject& go = t.gameObject();
    if (!go.activeSelf() || go.GetComponent<engine::Rigidbody>()) return;  // a body and all it carries moves
    if (auto* filter = go.GetComponent<engine::MeshFilter>()) {
        auto* renderer = go.GetComponent<engine::MeshRenderer>();
        if (filter->sharedMesh && renderer && renderer->enabled() && !renderer->sharedMaterials.empty() &&
            StaticLooks(go))
            out.push_back(filter);
    }
    for (engine::Transform* child : t.Children()) Collect(*child, out);
}

}  // namespace

engine::GameObject* CombineStaticMeshes(engine::Scene& scene, float cellSize) {
    std::vector<engine::MeshFilter*> filters;
    const std::vector<engine::Transform*> roots = scene.RootTransforms();  // the pass adds a root
    for (engine::Transform* root : roots) Collect(*root, filters);
    if (filters.empty()) return nullptr;

    std::map<std::pair<int, int>, std::vector<engine::MeshFilter*>> cells;
    for (engine::MeshFilter* filter : filters) {
        // Collect accepts only filters with a MeshRenderer beside them, so the pointer needs no
        // check here.
        const engine::Vector3 centre = filter->GetComponent<engine::MeshRenderer>()->bounds().center;
        // Rounding down keeps cells equal in size across zero: with a cellSize of 100, x = -30
        // falls in cell -1, whose middle is -50, while a plain cast would put it in cell 0 with x
        // = 30.
        cells[{static_cast<int>(std::floor(centre.x / cellSize)), static_cast<int>(std::floor(centre.z / cellSize))}]
            .push_back(filter);
    }
    engine::GameObject* root = scene.CreateGameObject("Combined World");
    for (auto& [cell, members] : cells) {
        engine::GameObject* go = scene.CreateGameObject(
            "Cell " + std::to_string(cell.first) + "," + std::to_string(cell.second), &root->transform());
        // At the cell's middle, so its meshes hold small coordinates however far out the cell is.
        go->transform().SetPosition({(static_cast<float>(cell.first) + 0.5f) * cellSize, 0,
                                     (static_cast<float>(cell.second) + 0.5f) * cellSize});
        auto* combiner = go->AddComponent<XCombiner>();
        combiner->addColliders = false;
        combiner->mfs.assign(members.begin(), members.end());
        combiner->Combine();
    }
    // Comes after every Combine, because AddCell takes the renderers and their bounds as they are
    // at that moment.
    auto* streamer = root->AddComponent<CellStreamer>();
    for (engine::Transform* cell : root->transform().Children())
        streamer->AddCell(cell->gameObject().GetComponentsInChildren<engine::MeshRenderer>());
    return root;
}

void CellStreamer::AddCell(const std::vector<engine::MeshRenderer*>& renderers) {
    // A cell without renderers has no bounds to start the box from.
    if (renderers.empty()) return;
    Cell cell;
    cell.box = renderers.front()->bounds();
    for (engine::MeshRenderer* r : renderers) {
        cell.box.Encapsulate(r->bounds());
        cell.renderers.emplace_back(r);
    }
    cells.push_back(std::move(cell));
}

int CellStreamer::shownCells() const {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.shown; }));
}

void CellStreamer::LateUpdate() {
    const engine::Camera* camera = engine::Camera::main();
    const float reach = camera ? camera->FarCornerDistance() : 0.0f;
    const engine::Vector3 eye = camera ? camera->transform().position() : engine::Vector3::zero();
    for (Cell& cell : cells) {
        bool shown = cell.shown;
        if (!camera) {
            shown = true;
        } else {
            // Two limits stop a cell flickering at the edge of view. With a reach of 500 and a
            // margin of 50, it appears at 550 or nearer, disappears beyond 600, and in between
            // stays as it was.
            const float distance = std::sqrt(cell.box.SqrDistance(eye));
            if (distance <= reach + margin) shown = true;
            if (distance > reach + 2.0f * margin) shown = false;
        }
        // Renderers are touched only when the cell's state changes, not on every frame.
        if (shown == cell.shown) continue;
        cell.shown = shown;
        for (const auto& r : cell.renderers)
            if (r) r->SetEnabled(shown);
    }
}

}  // namespace VisualsCombine
