/*
 * Batches meshes in three steps: collect, build, hide. Combine walks mfs, asks DrawnRenderer which
 * sources count, and sorts their sub-meshes into groups. It then builds one child object for each
 * group and finally passes the sources to Hide. The sources' renderers and active flags change
 * only in that last step, so the checks made while collecting see them as they were before the
 * call.
 */
#include "components/XCombiner.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Material.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshFilter;
using engine::MeshRenderer;

namespace {

// Active itself and under active parents: what activeInHierarchy will say once the scene being
// built goes live (until then it reads false for every object).
bool ActiveChain(const GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// Returns null for a filter that is not drawn. The test for an empty material list also protects
// Combine, whose materials.size() - 1 would wrap around on zero.
MeshRenderer* DrawnRenderer(const MeshFilter& filter) {
    auto* renderer = filter.gameObject().GetComponent<MeshRenderer>();
    if (!filter.sharedMesh || !renderer || !renderer->enabled() || !ActiveChain(filter.gameObject()) ||
        renderer->sharedMaterials.empty())
        return nullptr;
    return renderer;
}

// True when the object is only looks: deactivating it loses nothing but what is now combined.
bool OnlyLooks(const GameObject& go) {
    // Deactivating an object takes its children out of the scene as well, so a single child is
    // enough to say no.
    if (go.transform().childCount() > 0) return false;
    for (const auto& c : go.Components())
        if (c.get() != &go.transform() && !dynamic_cast<MeshFilter*>(c.get()) && !dynamic_cast<MeshRenderer*>(c.get()))
            return false;
    return true;
}

void Hide(GameObject& go, MeshRenderer& renderer) {
    if (OnlyLooks(go))
        go.SetActive(false);
    else
        renderer.SetEnabled(false);
}

}  // namespace

void XCombiner::Combine() {
    // A material drawn with other settings (no shadow cast, another layer) is drawn apart.
    struct Group {
        std::shared_ptr<Material> material;
        engine::ShadowCastingMode shadows;
        bool receiveShadows;
        int layer;
        std::vector<engine::CombineInstance> pieces;
        // Materials are matched by pointer, so two separate materials with equal settings still
        // make two groups.
        bool Takes(const Material* m, const MeshRenderer& r) const {
            return material.get() == m && shadows == r.shadowCastingMode && receiveShadows == r.receiveShadows &&
                   layer == r.gameObject().layer;
        }
    };
    std::vector<Group> groups;  // in the order the materials are first met
    // One copy of each (mesh, sub-mesh) however many sources share it.
    std::map<std::pair<const Mesh*, int>, std::shared_ptr<Mesh>> parts;
    std::vector<std::pair<GameObject*, MeshRenderer*>> combined;

    const engine::Matrix4x4 toCombiner = engine::WorldToLocalMatrix(transform());
    for (const engine::Ref<MeshFilter>& ref : mfs) {
        if (!ref) continue;
        MeshFilter& filter = *ref;
        MeshRenderer* renderer = DrawnRenderer(filter);
        if (!renderer) continue;
        const Mesh& mesh = *filter.sharedMesh;
        // Read from right to left: a vertex goes from the source's frame to the world, then into
        // the combiner's frame. Swapping the factors would misplace the pieces.
        const engine::Matrix4x4 place = toCombiner * engine::LocalToWorldMatrix(filter.transform());
        for (int s = 0; s < mesh.subMeshCount(); ++s) {
            const auto& materials = renderer->sharedMaterials;
            // A sub-mesh beyond the end of the material list uses the last material: 3 sub-meshes
            // with 2 materials take indices 0, 1 and 1.
            const std::shared_ptr<Material>& material =
                materials[std::min(static_cast<std::size_t>(s), materials.size() - 1)];
            if (!material || mesh.GetTriangles(s).empty()) continue;
            // The lookup creates an empty entry for a new pair, which the next line fills; later
            // sources with the same mesh reuse it.
            std::shared_ptr<Mesh>& part = parts[{&mesh, s}];
            if (!part) part = mesh.ExtractSubMesh(s);
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const Group& g) { return g.Takes(material.get(), *renderer); });
            // Inserting may move the vector's storage, so group is renewed from the return value
            // before a piece is added to it.
            if (group == groups.end())
                group = groups.insert(groups.end(), Group{material,
                                                          renderer->shadowCastingMode,
                                                          renderer->receiveShadows,
                                                          renderer->gameObject().layer,
                                                          {}});
            group->pieces.push_back({part, 0, place});
        }
        combined.emplace_back(&filter.gameObject(), renderer);
    }
    // Past this point mfs has at least one entry, which the front() calls at the end rely on.
    if (combined.empty()) {
        engine::Debug::Log("XCombiner on '" + gameObject().name + "': no drawn mesh to combine");
        return;
    }

    for (Group& group : groups) {
        GameObject* go = gameObject().scene().CreateGameObject(group.material->name, &transform());
        go->layer = group.layer;
        std::shared_ptr<Mesh> mesh = Mesh::Combine(group.pieces, true);
        mesh->name = group.material->name;
        // The collider has to read the mesh here, before the last line of the loop moves the
        // pointer into the filter.
        if (addColliders) go->AddComponent<engine::MeshCollider>()->SetTriangles(mesh->vertices(), mesh->triangles());
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetSharedMaterial(group.material);
        renderer->shadowCastingMode = group.shadows;
        renderer->receiveShadows = group.receiveShadows;
        go->AddComponent<MeshFilter>()->sharedMesh = std::move(mesh);
    }
    for (auto& [go, renderer] : combined) Hide(*go, *renderer);
    // The first source stays in the scene, undrawn: a designer's handle on the combined set.
    if (mfs.front() && combined.front().first == &mfs.front()->gameObject()) {
        // Hide may have deactivated this object and left its renderer on, so both are set:
        // activating it alone would draw the source over the combined mesh.
        combined.front().first->SetActive(true);
        combined.front().second->SetEnabled(false);
    }
}
