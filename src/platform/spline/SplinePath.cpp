/*
 * Hands spline edits to the components beside the path, and turns the spline into road meshes or
 * carved ground. UpdateSpline pushes the spline to each extension, which is how the road preview
 * gets rebuilt. Bake and Carve pull instead: they read the SplinePath on their own object when
 * called, so they use its present curves even if UpdateSpline has not run.
 */
#include "platform/spline/SplinePath.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/physics/HeightfieldCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/TerrainCarve.h"

namespace engine {

void SplinePath::UpdateSpline() {
    for (SplineExtension* extension : gameObject().GetComponents<SplineExtension>()) extension->OnSplineChanged(spline);
}

void SplineRoad::OnSplineChanged(const Spline& spline) {
    previewMesh = BuildRoadMesh(spline, options);
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject().AddComponent<MeshFilter>();
    filter->sharedMesh = previewMesh;
    auto* renderer = GetComponent<MeshRenderer>();
    // A renderer already on the object keeps its own shadow mode; only one added here has shadows
    // turned off.
    if (!renderer) {
        renderer = gameObject().AddComponent<MeshRenderer>();
        renderer->shadowCastingMode = ShadowCastingMode::Off;
    }
    renderer->sharedMaterials = materials;
}

GameObject* SplineRoad::Bake(const std::string& name, Transform* parent) {
    const auto* path = GetComponent<SplinePath>();
    if (!path || path->spline.curves().empty()) return nullptr;
    // Builds a fresh mesh rather than handing over previewMesh, which may be older than the
    // spline.
    return BakeRoad(gameObject().scene(), name, parent, BuildRoadMesh(path->spline, options), materials, true);
}

int SplineTerrainCarve::Carve() {
    const auto* path = GetComponent<SplinePath>();
    if (!path || !terrain || path->spline.curves().empty()) return 0;
    // Samples at a fraction of a cell, so the carve follows the bends between terrain samples.
    const float spacing = std::max(0.5f, terrain->cellSize * 0.5f);
    const int changed = CarveHeightfield(*terrain, path->spline.Sample(spacing), width, shoulder, depth);
    if (changed > 0 && ground && ground->mesh()) UpdateHeightfieldMesh(*terrain, *ground->mesh(), groundUvTile);
    return changed;
}

}  // namespace engine
