#pragma once
// A road along spline samples: a flat carriageway of a given width, and as options a low kerb
// each side and a shoulder that slopes from the kerb down to the spline's height, so a wheel
// that runs off the edge meets no step. Built in world space; BakeRoad puts it in the scene as
// a static mesh that the wheels drive on.
//
// Sub-meshes: 0 the carriageway (u 0 at the left edge to 1 at the right, v one per `uvTile`
// metres along), 1 the shoulders, 2 the kerbs (v one per `kerbTile` metres, for a striped
// picture). Empty sub-meshes stay so the material slots never shift.
#include <memory>
#include <string>
#include <vector>

#include "platform/spline/Spline.h"

namespace engine {

class GameObject;
class Material;
class Mesh;
class Scene;
class Transform;

struct RoadMeshOptions {
    float width = 10.0f;      // the carriageway, edge to edge
    float shoulder = 0.0f;    // each side, beyond the kerb
    float kerbWidth = 0.0f;   // each side, between carriageway and shoulder; 0 for none
    float kerbHeight = 0.1f;  // a drive-over kerb: sloped both ways, flat on top
    float lift = 0.0f;        // the carriageway above the spline (clear of a ground drawn at it)
    float uvTile = 12.0f;
    float kerbTile = 4.0f;
    // Metres at each end of the road left without kerbs (where roads meet in a junction).
    float kerbTrimStart = 0.0f, kerbTrimEnd = 0.0f;
    float maxSpacing = 4.0f, maxTurnDeg = 3.0f;  // how the spline is sampled
};

// The road over samples (two or more; fewer give an empty mesh).
std::shared_ptr<Mesh> BuildRoadMesh(const std::vector<SplineSample>& samples, const RoadMeshOptions& options);
std::shared_ptr<Mesh> BuildRoadMesh(const Spline& spline, const RoadMeshOptions& options);

// A static road object: the mesh drawn with `materials` (slot per sub-mesh) and, with
// `collide`, a triangle collider over every sub-mesh, exactly the surface that is drawn.
GameObject* BakeRoad(Scene& scene, const std::string& name, Transform* parent, std::shared_ptr<Mesh> mesh,
                     std::vector<std::shared_ptr<Material>> materials, bool collide = true);

}  // namespace engine
