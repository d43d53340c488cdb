#pragma once
// SplinePath: a spline placed in the scene, and its extensions: components on the same object
// that make something of it. SplineRoad shows the road as a live preview and bakes a static
// copy with a collider; SplineTerrainCarve carves the road into a heightfield terrain.
//
// Edit `spline` and then call UpdateSpline(): every extension on the object hears of it (the
// road's preview mesh is rebuilt then, never per frame).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/spline/RoadMesh.h"
#include "platform/spline/Spline.h"

namespace engine {

class HeightfieldCollider;
class Material;
class MeshFilter;

class SplineExtension : public Component {
public:
    virtual void OnSplineChanged(const Spline& spline) = 0;
};

class SplinePath : public Component {
public:
    Spline spline;

    void UpdateSpline();
};

class SplineRoad : public SplineExtension {
public:
    RoadMeshOptions options;
    std::vector<std::shared_ptr<Material>> materials;  // carriageway, shoulders, kerbs

    // The preview: a mesh on this object, drawn but not collided with.
    void OnSplineChanged(const Spline& spline) override;
    // A static road as the spline stands now, with its collider, under `parent` (the scene's
    // root when null); null when the spline has no curves.
    GameObject* Bake(const std::string& name, Transform* parent = nullptr);
    const std::shared_ptr<Mesh>& preview() const { return previewMesh; }

private:
    std::shared_ptr<Mesh> previewMesh;
};

class SplineTerrainCarve : public SplineExtension {
public:
    float width = 10.0f;
    float shoulder = 3.0f;
    float depth = 0.0f;
    Ref<HeightfieldCollider> terrain;
    Ref<MeshFilter> ground;  // the terrain as drawn, redrawn after a carve (optional)
    float groundUvTile = 10.0f;

    void OnSplineChanged(const Spline&) override {}  // a carve changes the ground: only on asking
    // Carves the terrain along the spline as it stands now; how many heights changed.
    int Carve();
};

}  // namespace engine
