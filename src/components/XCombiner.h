#pragma once
// XCombiner: merges many static meshes into one mesh per material, each with a collider, so a
// scene of hundreds of small pieces costs one draw call per material.
//
// Combine() takes every drawn filter of `mfs` (a filter whose object is inactive, whose renderer
// is off or missing, or whose mesh is missing is left as it is), files each sub-mesh under the
// material that draws it, and makes one child of the combiner's object per material, named after
// the material, that draws and collides with all of that material's pieces (pieces whose renderers
// differ in shadow casting, shadow receiving or layer are kept apart and keep those). They are placed
// where they stand in the world: the combined meshes are built in the combiner's own frame, so
// they line up wherever the combiner stands. Each source is then hidden: an object that holds
// nothing but its looks is deactivated; one that carries more (a collider, a behaviour, children)
// stays active with its renderer off, so what it does goes on. The first source ends active with
// its renderer off.
//
// With nothing to combine it logs one line and changes nothing, so calling it twice is harmless
// (the second call finds every source hidden).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/MeshFilter.h"

class XCombiner : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshFilter>> mfs;  // [scene]
    // Off where the scene has its own colliders for the same things and the combined meshes
    // should only be drawn.
    bool addColliders = true;

    void Combine();
};
