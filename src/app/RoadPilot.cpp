/*
 * Steers and paces a truck along a polyline by overriding the input axes and the handbrake key.
 * PlanRoute or Follow loads the points, and PilotPath works out distances and corner speeds once.
 * Each DriveStep then projects the truck onto the path, aims at a point ahead and holds the speed
 * the path allows there. Backing up bypasses the path and sets the pedals directly. The position
 * along the path and the current segment carry over between steps, so a new route must go through
 * Follow, which resets them.
 */
#include "app/RoadPilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "scenes/DrivingSceneMap.h"

using engine::Vector3;

void PilotPath::Finish() {
    // Running distance to each point, height left out. Everything else measures positions on the
    // path in these metres.
    at.assign(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i) at[i] = at[i - 1] + Flat(points[i] - points[i - 1]).magnitude();
    cornerKmh.assign(points.size(), CruiseKmh);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const Vector3 a = Flat(points[i] - points[i - 1]).normalized(),
                      b = Flat(points[i + 1] - points[i]).normalized();
        const float turn = std::acos(std::clamp(Vector3::Dot(a, b), -1.0f, 1.0f));
        // Bends under 0.02 rad, about 1.1 degrees, keep the cruise speed; this also avoids
        // dividing by a tangent near zero below.
        if (turn < 0.02f) continue;
        // Pure pursuit rounds a corner to about this radius.
        const float radius = 20.0f / (2.0f * std::tan(turn / 2));
        cornerKmh[i] = std::clamp(std::sqrt(CornerLateral * radius) * 3.6f, 12.0f, CruiseKmh);
    }
}

Vector3 PilotPath::PointAt(float s) const {
    if (points.empty()) return {};
    s = std::clamp(s, 0.0f, length());
    std::size_t i = 1;
    while (i + 1 < points.size() && at[i] < s) ++i;
    // With points at 0, 10 and 30 m, s = 15 stops at the third point: the span is 20 and the
    // fraction 0.25. The span test covers two points at the same place.
    const float span = at[i] - at[i - 1];
    return Vector3::Lerp(points[i - 1], points[i], span > 0 ? (s - at[i - 1]) / span : 1.0f);
}

float PilotPath::Project(Vector3 p, std::size_t& segment) const {
    if (points.size() < 2) return 0;
    float bestS = 0, best = 1e30f;
    std::size_t bestSeg = segment;
    // Only the current segment and up to four after it are searched, never earlier ones, so a road
    // passing close to itself cannot pull the progress back or far ahead. The index names the end
    // point of a segment, which is why 0 starts at 1.
    const std::size_t last = std::min(points.size() - 1, segment + 4);
    for (std::size_t i = segment == 0 ? 1 : segment; i <= last; ++i) {
        const Vector3 a = Flat(points[i - 1]), b = Flat(points[i]), q = Flat(p);
        const Vector3 ab = b - a;
        const float len2 = ab.sqrMagnitude();
        const float t = len2 > 0 ? std::clamp(Vector3::Dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = (a + ab * t - q).sqrMagnitude();
        if (d < best) {
            best = d;
            bestS = at[i - 1] + (at[i] - at[i - 1]) * t;
            bestSeg = i;
        }
    }
    segment = bestSeg;
    return bestS;
}

float PilotPath::TargetKmh(float s) const {
    float v = CruiseKmh / 3.6f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // A corner keeps its limit until the truck is cornerExitMetres beyond it, not just up to
        // the point itself.
        if (at[i] + cornerExitMetres <= s) continue;
        const float ahead = std::max(0.0f, at[i] - s);
        if (ahead > 400.0f) break;
        if (i + 1 < points.size()) {
            const float corner = cornerKmh[i] / 3.6f;
            // The highest speed from which braking at BrakingDecel still meets the corner speed on
            // arrival (v² = c² + 2ad). At the corner, ahead is 0 and the limit is the corner
            // speed.
            v = std::min(v, std::sqrt(corner * corner + 2 * BrakingDecel * ahead));
        }
    }
    // The same rule with a final speed of zero, so the target falls to 0 at the end of the path.
    v = std::min(v, std::sqrt(2 * StoppingDecel * std::max(0.0f, length() - s)));
    return v * 3.6f;
}

Vector3 PilotPath::EndDirection() const {
    if (points.size() < 2) return {0, 0, 1};
    return Flat(points.back() - points[points.size() - 2]).normalized();
}

RoadPilot::RoadPilot(engine::VehicleController* truck) { SetTruck(truck); }

void RoadPilot::SetTruck(engine::VehicleController* truck) { truckRef = engine::Ref<engine::VehicleController>(truck); }

void RoadPilot::PlanRoute(JobsManagerTypes::AREAS from, JobsManagerTypes::AREAS to, Vector3 end) {
    std::vector<Vector3> points;
    DrivingSceneMap::Route found = DrivingSceneMap::ShortestRoute(from, to);
    if (found.found && found.points.size() >= 2) {
        points = found.points;
        // The end lies on the road into the destination: stop there, not at the centre.
        points.back() = end;
    }
    if (points.empty())
        points = {truckRef ? truckRef->transform().position() : end, end};  // off the roads: straight there
    Follow(std::move(points));
}

void RoadPilot::Follow(std::vector<Vector3> points) {
    route.points = std::move(points);
    route.Finish();
    segment = 0;
    along = truckRef ? route.Project(truckRef->transform().position(), segment) : 0.0f;
}

bool RoadPilot::DriveStep(float minKmh, float overshootMetres) {
    if (!truckRef || route.points.size() < 2) return false;
    // Must come before the steering and speed calls, which both work from the fresh value of
    // along.
    along = route.Project(truckRef->transform().position(), segment);
    const float speed = std::fabs(truckRef->speedKmh()) / 3.6f;
    // Looks further ahead with speed: at 10 m/s it is 6 + 8 = 14 m, held between 8 and 25 m.
    const float lookahead = std::clamp(6.0f + 0.8f * speed, 8.0f, 25.0f);
    const float steer = PursuitSteer(lookahead);
    // A minKmh above zero keeps the truck rolling where the path's own target would fall to 0 at
    // its end.
    HoldSpeed(std::max(route.TargetKmh(along), minKmh), steer);
    // Measures how far the truck is past the last point along the final direction, so passing to
    // one side of it still counts as arriving.
    return Vector3::Dot(PilotPath::Flat(truckRef->transform().position() - route.points.back()), route.EndDirection()) >
           overshootMetres;
}

void RoadPilot::HoldSpeed(float targetKmh, float steer) {
    if (!truckRef) return;
    const float speed = truckRef->speedKmh();
    if (targetKmh < 0.5f) {
        // Hold still on the handbrake: a brake pedal held at a standstill would select reverse.
        speedIntegral = 0;
        Pedals(speed > 3.0f ? -1.0f : 0.0f, steer, true);
        return;
    }
    const float error = targetKmh - speed;
    // Capped at 40, the integral can add at most 2 to the pedal value, which limits what builds up
    // during a long climb to speed.
    speedIntegral = std::clamp(speedIntegral + error * engine::Time::deltaTime(), -40.0f, 40.0f);
    float u = 0.12f * error + 0.05f * speedIntegral;
    // Never ask for the brake at a crawl (it would engage reverse); let the speed come up instead.
    if (speed < 2.0f && u < 0) u = 0;
    Pedals(u, steer, false);
}

float RoadPilot::PursuitSteer(float lookahead) const {
    if (!truckRef) return 0;
    engine::Transform& t = truckRef->transform();
    const Vector3 target = route.PointAt(along + lookahead);
    const Vector3 local = t.InverseTransformPoint(target);
    // Measured from the rear axle, since the arc of curvature 2x/d² is the one that axle follows.
    // With the aim 1 m right and 10 m ahead, it is 2/101, about 0.02 per metre.
    const float dx = local.x, dz = local.z - RearAxleZ;
    const float distance2 = std::max(dx * dx + dz * dz, 1.0f);
    const float curvature = 2.0f * dx / distance2;
    const float wheelbase = truckRef->rig() ? truckRef->rig()->wheelbase() : 4.55f;
    const float angle = std::atan(curvature * wheelbase);
    // The truck narrows its lock with speed; ask for the angle as a share of the lock it allows.
    const auto& s = truckRef->settings;
    const float v = std::fabs(truckRef->speedKmh()) / 3.6f;
    const float maxLock = s.maxSteerAngleDeg * engine::Mathf::Deg2Rad;
    // The lock shrinks as 1/v² to respect maxLateralAccel; the small floor avoids dividing by zero
    // at a standstill.
    const float lock = std::min(maxLock, std::atan(wheelbase * s.maxLateralAccel / std::max(v * v, 1e-3f)));
    return std::clamp(angle / lock, -1.0f, 1.0f);
}

void RoadPilot::ReverseStep() {
    if (!truckRef) return;
    const float speed = truckRef->speedKmh();  // negative backwards
    // Light reverse throttle until ReverseKmh is reached, then coasting.
    Pedals(speed < -ReverseKmh ? 0.0f : -0.35f, 0, false);
}

float RoadPilot::BackingSteer(const engine::VehicleController& truck, Vector3 pin, Vector3 trailerForward) {
    constexpr float LookBehind = 4.0f;  // metres along the line that the rear is aimed at
    const engine::Transform& t = truck.transform();
    const Vector3 back = PilotPath::Flat(trailerForward * -1.0f).normalized();
    const Vector3 rear = t.TransformPoint({0, 0, RearAxleZ});
    const float along = Vector3::Dot(rear - pin, back);
    // Slides the aim along with the rear axle, always 4 m further back on the trailer's line
    // through the pin.
    const Vector3 aim = pin + back * (along + LookBehind);
    const Vector3 local = t.InverseTransformPoint(aim);
    const float alpha = std::atan2(local.x, -(local.z - RearAxleZ));
    // The gain reaches full lock at 0.4 rad. A truck parallel to the line with its rear 1 m to the
    // left sees atan(1/4) = 0.245 and steers about 0.61 to the right.
    return std::clamp(alpha * 2.5f, -1.0f, 1.0f);
}

void RoadPilot::ReverseOnto(Vector3 kingpin, Vector3 trailerForward) {
    if (!truckRef) return;
    const float speed = truckRef->speedKmh();  // negative backwards
    Pedals(speed < -ReverseKmh ? 0.0f : -0.35f, BackingSteer(*truckRef, kingpin, trailerForward), false);
}

bool RoadPilot::EnsureEngineRunning() const {
    if (!truckRef) return false;
    if (truckRef->engineRunning()) return true;
    // Pressed only when the engine is off; the state is then read again, so false means it is not
    // running yet.
    Click(FindShownButton("PowerButton"));
    return truckRef->engineRunning();
}

void RoadPilot::Pedals(float vertical, float steer, bool handbrake) {
    engine::Input::SetAxisOverride("Vertical", std::clamp(vertical, -1.0f, 1.0f));
    engine::Input::SetAxisOverride("Horizontal", std::clamp(steer, -1.0f, 1.0f));
    engine::Input::SetKey(engine::KeyCode::Space, handbrake);
}

void RoadPilot::Release() {
    engine::Input::SetAxisOverride("Horizontal", 0);
    engine::Input::SetAxisOverride("Vertical", 0);
    engine::Input::SetKey(engine::KeyCode::Space, false);
}

bool RoadPilot::Click(engine::GameObject* go) {
    return go && go->activeInHierarchy() && engine::EventSystem::ClickObject(*go);
}

bool RoadPilot::ClickNamed(const std::string& name) {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        if (button->gameObject().name == name && Click(&button->gameObject())) return true;
    return false;
}

engine::GameObject* RoadPilot::FindShownButton(const std::string& name) {
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        if (button->gameObject().name == name) return &button->gameObject();
    return nullptr;
}
