#pragma once
// MeshRenderer: draws the MeshFilter's mesh of the same object, sub-mesh i with material slot i
// (a short material list repeats its last material).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Matrix4x4.h"
#include "platform/render/Renderer.h"

namespace engine {

class Mesh;
class MeshFilter;

class MeshRenderer : public Renderer {
public:
    // Where a mesh with this local box is drawn: the world matrix and the world box around it.
    struct Placement {
        Matrix4x4 model = Matrix4x4::identity();
        Bounds bounds;
        std::uint64_t stamp = ~std::uint64_t{0};  // the transform's ChangeStamp() these were worked out at
    };

    // Drawn into shadow maps in place of the filter's mesh when set, in the same place: a simpler
    // shape that casts the same shadow (a shadow map's texel is a hand wide, and a wheel's hub and
    // rounding are lost in it). It should lie within the filter mesh's box.
    std::shared_ptr<Mesh> shadowMesh;

    Bounds bounds() const override;
    MeshFilter* filter() const;
    // Worked out again only when the transform or a parent has changed, or the box has: most of
    // the world stands still, and a renderer asks for every drawn object every frame.
    const Placement& placement(const Bounds& localBox) const;

    // Every mesh renderer that is enabled on an active object, for the backend to draw.
    static const std::vector<MeshRenderer*>& Enabled() { return enabledMeshes.Items(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable MeshFilter* siblingFilter = nullptr;
    mutable std::uint64_t siblingsRevision = ~std::uint64_t{0};
    mutable Placement placed;
    mutable Bounds placedBox;
    static inline EnabledList<MeshRenderer> enabledMeshes;
};

}  // namespace engine
