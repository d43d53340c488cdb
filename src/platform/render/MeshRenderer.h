#pragma once
// MeshRenderer: draws the MeshFilter's mesh of the same object, sub-mesh i with material slot i
// (a short material list repeats its last material).
#include "platform/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
    MeshFilter* filter() const;
};

}  // namespace engine
