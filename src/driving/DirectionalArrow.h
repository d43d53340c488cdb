#pragma once
// DirectionalArrow: an arrow on the screen turned toward a target in the world, with the distance
// to it in metres ("{0}M", e.g. 250M). Shown only between StartFollow and StopFollow; a new
// StartFollow replaces the target. The missions and the job HUD point it at their next stop.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class DirectionalArrow : public engine::Component {
public:
    // ---- settings ----
    engine::Ref<engine::Transform> ArrowUIParent;  // the arrow picture; without it the arrow does nothing
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::GameObject> distanceUI;  // the panel around the distance text
    // What the arrow and the distance are measured from. Left empty, the active player vehicle.
    engine::Ref<engine::Transform> PlayerCar;

    void StartFollow(engine::Transform* point);
    void StopFollow();

    bool IsFollowing() const { return Following; }
    engine::Transform* Target() const { return Point.get(); }

    // The distance label for `distance` world units: rounded, halves to even, then "M".
    static std::string DistanceText(float distance);
    // The arrow picture's local Euler rotation for a target at `local` in the car's frame.
    static engine::Vector3 ArrowRotation(engine::Vector3 local);

protected:
    void LateUpdate() override;

private:
    engine::Transform* From() const;

    bool Following = false;
    engine::Ref<engine::Transform> Point;
    int shownDistance = -1;  // the label is rewritten only when the number changes
};
