#pragma once
// RaceTrackMaker: lays out a closed road loop from points clicked on the ground. A left click
// adds a point (a "Path point" marker under "Road Path"), a right click removes the first
// point within 1.5 m of where it lands, and each change redraws the loop as a spline road
// (the "Track" object). Holding Return with three or more points carves the loop into the
// terrain, bakes it as a static road with a collider, and starts a new, empty track.
//
// Settings the scene supplies: the road's materials (carriageway, shoulders, kerbs) and, for
// the carve, the terrain and its drawn ground; a missing terrain skips the carve. Clicks that
// hit nothing, or land on the UI, add nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/spline/Spline.h"

namespace engine {
class Camera;
class GameObject;
class HeightfieldCollider;
class Material;
class MeshFilter;
class SplinePath;
}  // namespace engine

class RaceTrackMaker : public engine::Component {
public:
    static constexpr float RoadWidth = 10.0f;
    static constexpr float CarveWidth = 10.0f;
    static constexpr float CarveShoulder = 3.0f;
    static constexpr float RemoveRadius = 1.5f;
    static constexpr float KerbWidth = 0.8f;  // each side, within RoadWidth

    std::vector<std::shared_ptr<engine::Material>> roadMaterials;
    engine::Ref<engine::HeightfieldCollider> terrain;
    engine::Ref<engine::MeshFilter> ground;
    float markerScale = 3.0f;  // the markers' diameter, to be seen from a camera high above

    // After a bake: the baked road and its centre line (closed: the last sample is the first).
    engine::EventList<engine::GameObject&, const std::vector<engine::SplineSample>&> OnTrackBaked;

    // The clicked points, in order.
    const std::vector<engine::Vector3>& points() const { return path; }
    engine::SplinePath* spline() const { return m_spline.get(); }
    int markerCount() const { return static_cast<int>(pathObjects.size()); }

    // The steps the input drives, for the scene and for tests: a point where a ray hit (the
    // zero vector is ignored), the point nearest a right click, and the bake.
    void AddPoint(engine::Vector3 hit);
    void RemovePointNear(engine::Vector3 hit);
    bool BakeTrack();
    // The first physics hit under a screen point, or the zero vector when nothing is hit.
    engine::Vector3 HitPoint(engine::Vector2 screenPoint) const;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> gameParent;
    std::vector<engine::Ref<engine::GameObject>> pathObjects;
    std::vector<engine::Vector3> path;
    engine::Ref<engine::SplinePath> m_spline;
    engine::Ref<engine::Camera> m_camera;
    int baked = 0;

    void StartTrack();
    void Rebuild();
};
