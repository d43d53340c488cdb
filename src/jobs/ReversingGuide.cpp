/*
 * Each frame this finds the nearest open coupling zone, measures the truck against it and updates
 * the line and the text. The zone is chosen afresh each time, so nothing carries over except the
 * key of the text on show.
 */
#include "jobs/ReversingGuide.h"

#include <cmath>

#include "jobs/CouplingZone.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

using engine::Vector3;

namespace {

// Degrees clockwise from +z seen from above: +z gives 0 and +x gives 90.
float Heading(Vector3 v) { return std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg; }

// Brings a difference of headings into -180 to 180: 350 becomes -10.
float Wrap(float degrees) { return std::remainder(degrees, 360.0f); }

}  // namespace

std::string ReversingGuide::Describe(const Reading& r) {
    // Within 5 cm of the centre line no side is named, so the word does not flicker around zero.
    const char* side = r.offLine > 0.05f ? " right" : r.offLine < -0.05f ? " left" : "";
    return engine::Format(
        "Kingpin {0:F1} m   Angle {1:F0}°\nOff line {2:F1} m{3}\nS backs up, A/D steer, T attaches, C: rear view",
        r.distance, std::fabs(r.angle), std::fabs(r.offLine), side);
}

void ReversingGuide::Show(bool show) {
    if (Panel && Panel->activeSelf() != show) Panel->SetActive(show);
    if (Line && Line->gameObject().activeSelf() != show) Line->gameObject().SetActive(show);
}

void ReversingGuide::LateUpdate() {
    engine::VehicleController* truck = engine::VehicleController::ActivePlayerVehicle();
    // Cleared before the early returns, so guiding() gives null whenever the guide is hidden.
    zone.Reset();
    if (!truck || truck->trailer()) {
        Show(false);
        return;
    }
    const Vector3 plate = truck->transform().TransformPoint(truck->fifthWheel);
    // Serves as both the range limit and the nearest distance so far; a zone at exactly ShowWithin
    // is not taken.
    float best = ShowWithin;
    for (CouplingZone* z : CouplingZone::Zones()) {
        if (!z->open()) continue;
        const Vector3 d = z->kingpinWorld() - plate;
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        if (flat < best) {
            best = flat;
            zone = engine::Ref<CouplingZone>(z);
        }
    }
    if (!zone) {
        Show(false);
        return;
    }
    const Vector3 pin = zone->kingpinWorld();
    const Vector3 along = zone->forwardFlat();
    // A quarter turn on the ground: a trailer facing +z (0, 0, 1) has its right at +x (1, 0, 0).
    const Vector3 right{along.z, 0, -along.x};
    current.distance = best;
    current.angle = Wrap(Heading(truck->transform().forward()) - Heading(along));
    current.offLine = Vector3::Dot(plate - pin, right);

    if (Line) {
        const Vector3 a{plate.x, LineHeight, plate.z}, b{pin.x, LineHeight, pin.z};
        Line->SetPositionAndRotation(Vector3::Lerp(a, b, 0.5f), engine::Quaternion::Euler(0, Heading(b - a), 0));
        // The cube's length is the distance, held at 1 cm or more so it never collapses to zero.
        Line->SetLocalScale({LineWidth, 0.02f, std::max(best, 0.01f)});
    }
    // The text as shown (tenths of metres, whole degrees) is built only when it changes.
    const long key = std::lround(current.distance * 10) * 1000003L + std::lround(current.angle) * 1009L +
                     std::lround(current.offLine * 10);
    if (Label && (key != shownKey || Label->text.empty())) {
        Label->text = Describe(current);
        shownKey = key;
    }
    Show(true);
}
