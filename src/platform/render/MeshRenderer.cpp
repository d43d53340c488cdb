#include "platform/render/MeshRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Matrix4x4.h"
#include "platform/render/MeshFilter.h"

namespace engine {

MeshFilter* MeshRenderer::filter() const { return GetComponent<MeshFilter>(); }

Bounds MeshRenderer::bounds() const {
    MeshFilter* f = filter();
    if (!f || !f->sharedMesh || f->sharedMesh->vertexCount() == 0) return Renderer::bounds();
    const Bounds& local = f->sharedMesh->bounds();
    Matrix4x4 m = LocalToWorldMatrix(transform());
    Bounds world(m.MultiplyPoint3x4(local.center), Vector3::zero());
    Vector3 lo = local.min(), hi = local.max();
    for (int i = 0; i < 8; ++i)
        world.Encapsulate(m.MultiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    return world;
}

}  // namespace engine
