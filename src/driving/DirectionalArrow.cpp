/*
 * Turns a screen arrow toward a world target and labels the distance. StartFollow and StopFollow
 * switch the visuals and the Following flag, and LateUpdate does its work only while that flag is
 * set. The target is first taken into the car's own frame, so the arrow also swings when the car
 * turns on the spot.
 */
#include "driving/DirectionalArrow.h"

#include <cmath>

#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

std::string DirectionalArrow::DistanceText(float distance) {
    return engine::Format("{0}M", engine::RoundToInt(distance));
}

engine::Vector3 DirectionalArrow::ArrowRotation(engine::Vector3 local) {
    // The angle is measured from the forward axis, ignoring height: straight ahead is 0 and gives
    // a z rotation of 180, directly right is 90 and gives 270.
    const float alpha = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    return {0, 180.0f, 180.0f + alpha};
}

void DirectionalArrow::StartFollow(engine::Transform* point) {
    Point = engine::Ref<engine::Transform>(point);
    // A rounded distance is never negative, so -1 forces the label to be rewritten for the new
    // target.
    shownDistance = -1;
    if (ArrowUIParent) ArrowUIParent->gameObject().SetActive(true);
    if (distanceUI) distanceUI->SetActive(true);
    Following = true;
}

void DirectionalArrow::StopFollow() {
    if (ArrowUIParent) ArrowUIParent->gameObject().SetActive(false);
    if (distanceUI) distanceUI->SetActive(false);
    Following = false;
}

engine::Transform* DirectionalArrow::From() const {
    // Looked up again at each update, so with PlayerCar empty the arrow follows a change of active
    // vehicle.
    if (PlayerCar) return PlayerCar.get();
    engine::VehicleController* vehicle = engine::VehicleController::ActivePlayerVehicle();
    return vehicle ? &vehicle->transform() : nullptr;
}

void DirectionalArrow::LateUpdate() {
    if (!Following || !ArrowUIParent) return;
    engine::Transform* car = From();
    // A target destroyed under the arrow (a mission's marker) leaves it where it last pointed.
    if (!car || !Point) return;
    const engine::Vector3 target = Point->position();
    ArrowUIParent->SetLocalEulerAngles(ArrowRotation(car->InverseTransformPoint(target)));
    const float distance = engine::Vector3::Distance(car->position(), target);
    const int d = engine::RoundToInt(distance);
    if (d != shownDistance && distanceText) {
        shownDistance = d;
        distanceText->text = DistanceText(distance);
    }
}
