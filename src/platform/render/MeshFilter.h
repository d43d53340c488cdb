#pragma once
// MeshFilter: the mesh an object shows, shared by pointer (a mesh may be drawn many times).
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;

    // The same mesh: unlike the editor's, this never copies, so edits reach every user of it.
    Mesh* mesh() const { return sharedMesh.get(); }
};

}  // namespace engine
