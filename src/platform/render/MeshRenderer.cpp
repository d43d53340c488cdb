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

const MeshRenderer::Placement& MeshRenderer::placement(const Bounds& localBox) const {
    const std::uint64_t stamp = transform().ChangeStamp();
    if (stamp == placed.stamp && localBox == placedBox) return placed;  // a stamp never reaches ~0
    placed.model = LocalToWorldMatrix(transform());
    const Vector3 lo = localBox.min(), hi = localBox.max();
    Vector3 bmin = placed.model.MultiplyPoint3x4(lo), bmax = bmin;
    for (int i = 1; i < 8; ++i) {
        const Vector3 c =
            placed.model.MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
        bmin = {std::min(bmin.x, c.x), std::min(bmin.y, c.y), std::min(bmin.z, c.z)};
        bmax = {std::max(bmax.x, c.x), std::max(bmax.y, c.y), std::max(bmax.z, c.z)};
    }
    placed.bounds.SetMinMax(bmin, bmax);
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
