/*
 * Finds the mesh its object shows and works out the world matrix and bounds for it, keeping each
 * answer until a component revision, transform stamp or local box shows it is out of date.
 * Enabling and disabling add it to enabledMeshes and take it out.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"

namespace engine {

// Asked for every drawn object every frame: the lookup is kept until the object's components change.
MeshFilter* MeshRenderer::filter() const {
    const std::uint64_t revision = gameObject().ComponentsRevision();
    if (revision != siblingsRevision) {
        siblingFilter = GetComponent<MeshFilter>();
        siblingsRevision = revision;
    }
    return siblingFilter;
}

void MeshRenderer::OnEnable() {
    Renderer::OnEnable();
    enabledMeshes.Add(this);
}

void MeshRenderer::OnDisable() {
    Renderer::OnDisable();
    enabledMeshes.Remove(this);
}

// The box is compared as well as the stamp, because editing or swapping the mesh can change its
// bounds while the transform stays put.
const MeshRenderer::Placement& MeshRenderer::placement(const Bounds& localBox) const {
    const std::uint64_t stamp = transform().ChangeStamp();
    if (stamp == placed.stamp && localBox == placedBox) return placed;  // a stamp never reaches ~0
    placed.model = LocalToWorldMatrix(transform());
    placed.bounds = placed.model.MultiplyBounds(localBox);
    placedBox = localBox;
    placed.stamp = stamp;
    return placed;
}

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = filter();
    if (!f || !f->sharedMesh || f->sharedMesh->vertexCount() == 0) return Renderer::bounds();
    return placement(f->sharedMesh->bounds()).bounds;
}

}  // namespace engine
