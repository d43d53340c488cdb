#pragma once
// Carving a road into heightfield terrain: the ground under the road is brought to the road's
// height across `width` (and one cell more each side, so the ground's triangles are level over
// the whole width), and blended back to the ground as it was over `shoulder` metres beyond (a smoothstep, so the bank
// has no crease at either end). The drawn ground is a mesh made from the same samples, so it shows exactly what the
// wheels meet.
#include <memory>
#include <vector>

#include "platform/spline/Spline.h"

namespace engine {

class HeightfieldCollider;
class Mesh;

// Changes the collider's heights (and Refresh()es it); the terrain's object may stand anywhere
// but is taken as unturned and unscaled. `depth` sinks the flattened strip below the centre line
// (a road mesh lifted by it then sits on the ground). Samples outside the grid change nothing.
// Returns how many heights changed.
int CarveHeightfield(HeightfieldCollider& terrain, const std::vector<SplineSample>& samples, float width,
                     float shoulder, float depth = 0.0f);

// The heightfield as a mesh in its object's frame, one vertex per sample, split into the same
// two triangles per cell as the collision surface; uvs one per `uvTile` metres.
std::shared_ptr<Mesh> BuildHeightfieldMesh(const HeightfieldCollider& terrain, float uvTile = 10.0f);
// The same into an existing mesh (a ground already shown), after a carve.
void UpdateHeightfieldMesh(const HeightfieldCollider& terrain, Mesh& mesh, float uvTile = 10.0f);

}  // namespace engine
