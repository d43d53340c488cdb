#include "components/RaceTrackMaker.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Primitive.h"
#include "platform/spline/SplinePath.h"
#include "platform/ui/EventSystem.h"

using engine::Vector3;

void RaceTrackMaker::Start() {
    m_camera = engine::Camera::main();
    StartTrack();
}

void RaceTrackMaker::StartTrack() {
    if (gameParent) engine::Destroy(gameParent.get());
    // The last track's live preview goes with it; a baked road is an object of its own.
    if (m_spline) engine::Destroy(&m_spline->gameObject());
    path.clear();
    pathObjects.clear();
    engine::Scene& scene = gameObject().scene();
    engine::GameObject* parent = scene.CreateGameObject("Road Path");
    parent->transform().SetPosition(Vector3::zero());
    gameParent = parent;

    engine::GameObject* track = scene.CreateGameObject("Track");
    auto* spline = track->AddComponent<engine::SplinePath>();
    auto* road = track->AddComponent<engine::SplineRoad>();
    // The kerbs lie within the width, so the whole road sits on the carve's flat strip.
    road->options.width = RoadWidth - 2 * KerbWidth;
    road->options.kerbWidth = KerbWidth;
    // A hand's breadth over the carved ground, which the carve sinks as much below the line:
    // clear of it wherever the ground's cells bend between the road's samples.
    road->options.lift = 0.05f;
    road->materials = roadMaterials;
    auto* carve = track->AddComponent<engine::SplineTerrainCarve>();
    carve->width = CarveWidth;
    carve->shoulder = CarveShoulder;
    carve->depth = 0.05f;
    carve->terrain = terrain;
    carve->ground = ground;
    m_spline = spline;
}

void RaceTrackMaker::Update() {
    using engine::Input;
    // A tap that goes down and up between two frames counts as held for that frame.
    const bool returnHeld = Input::GetKey(engine::KeyCode::Return) || Input::GetKeyDown(engine::KeyCode::Return);
    if (returnHeld && path.size() > 2 && m_spline) {
        BakeTrack();
        return;
    }
    const bool primary = Input::GetMouseButtonDown(0), secondary = !primary && Input::GetMouseButtonDown(1);
    if (!primary && !secondary) return;
    // A press on a button is the UI's, not a point on the ground.
    if (engine::EventSystem::Current().IsPointerOverGameObject()) return;
    const Vector3 hit = HitPoint(Input::mousePosition());
    if (primary)
        AddPoint(hit);
    else
        RemovePointNear(hit);
}

Vector3 RaceTrackMaker::HitPoint(engine::Vector2 screenPoint) const {
    if (!m_camera) return Vector3::zero();
    const engine::Ray ray = m_camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    engine::RaycastHit hit;
    if (!engine::PhysicsWorld::Of(gameObject().scene())
             .Raycast(ray.origin, ray.direction, m_camera->farClipPlane, &hit))
        return Vector3::zero();
    return hit.point;
}

void RaceTrackMaker::AddPoint(Vector3 hit) {
    if (hit == Vector3::zero() || !gameParent) return;
    path.push_back(hit);
    engine::GameObject* marker = engine::CreatePrimitive(gameObject().scene(), engine::PrimitiveType::Sphere,
                                                         "Path point", &gameParent->transform());
    marker->transform().SetPosition(hit);
    marker->transform().SetLocalScale(Vector3::one() * markerScale);
    pathObjects.emplace_back(marker);
    Rebuild();
}

void RaceTrackMaker::RemovePointNear(Vector3 hit) {
    if (hit == Vector3::zero()) return;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (Vector3::Distance(path[i], hit) >= RemoveRadius) continue;
        path.erase(path.begin() + static_cast<std::ptrdiff_t>(i));
        if (pathObjects[i]) engine::Destroy(pathObjects[i].get());
        pathObjects.erase(pathObjects.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    Rebuild();
}

bool RaceTrackMaker::BakeTrack() {
    if (path.size() <= 2 || !m_spline) return false;
    auto* carve = m_spline->GetComponent<engine::SplineTerrainCarve>();
    auto* road = m_spline->GetComponent<engine::SplineRoad>();
    if (carve) carve->Carve();
    engine::GameObject* bakedRoad = road ? road->Bake("Baked Track " + std::to_string(++baked)) : nullptr;
    const std::vector<engine::SplineSample> centre = m_spline->spline.Sample(road ? road->options.maxSpacing : 4.0f);
    engine::Debug::Log("RaceTrackMaker: baked a loop of " + std::to_string(path.size()) + " points, " +
                       std::to_string(static_cast<int>(centre.empty() ? 0 : centre.back().distance)) + " m");
    StartTrack();
    if (bakedRoad) OnTrackBaked.Invoke(*bakedRoad, centre);
    return true;
}

void RaceTrackMaker::Rebuild() {
    if (!m_spline) return;
    engine::Spline& spline = m_spline->spline;
    spline.Clear();
    // Fewer than three points make no loop; the preview is cleared rather than left showing a
    // point that was just taken away.
    if (path.size() >= 3) {
        const int first = spline.AddNode(path[0]);
        int previous = first;
        const std::size_t n = path.size();
        for (std::size_t i = 1; i <= n; ++i) {
            const int next = i % n == 0 ? first : spline.AddNode(path[i % n]);
            spline.AddCurve(previous, next);
            previous = next;
        }
        spline.Smooth();
    }
    m_spline->UpdateSpline();
}
