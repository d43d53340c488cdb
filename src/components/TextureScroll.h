#pragma once
// TextureScroll: slides the main texture of a material along x or y at `Speed` texture widths a
// second (a moving sign, a conveyor). The material is the first of `meshRenderer` (its own copy,
// so other objects keep still) when that is set, else `material`; with neither the component
// switches itself off.
//
// The offset stays within (-1, 1): each step keeps the remainder of the moved coordinate after
// division by 1, its sign following the value, so a long run never loses precision.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class TextureScroll : public engine::Component {
public:
    enum class ScrollDirections { X = 0, Y = 1 };

    bool UseMeshRender = false, UseMaterial = false;  // kept for the scene's data; the references decide
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> material;
    float Speed = 0;
    ScrollDirections ScrollDirection = ScrollDirections::X;
    bool InverseDirection = false;

    engine::Vector2 scrollOffset() const { return scroll; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Vector2 scroll;
};
