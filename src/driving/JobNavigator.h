#pragma once
// JobNavigator: guides the player through a career job with the driving aids. It points the
// screen arrow and the 3D pointer over the selected truck at the next stop (the trailer until
// the first coupling, then the drop-off), puts the trailer and the job's markers on the radar,
// raises a beacon over the drop-off, draws the job's road route on the minimap with the distance
// left along it, and runs the elapsed timer from the start of the job to the arrival.
//
// Free driving (no job running) leaves every aid as it is, for the missions to use.
#include <functional>
#include <vector>

#include "jobs/JobObject.h"
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Text;
class Transform;
class VehicleController;
}  // namespace engine
class ArrowDirection;
class DirectionalArrow;
class JobsManager;
class Timer;

class JobNavigator : public engine::Component {
public:
    static constexpr float UnitsPerKm = 250.0f;

    // ---- settings ----
    engine::Ref<JobsManager> jobs;
    engine::Ref<DirectionalArrow> arrow;
    engine::Ref<Timer> timer;
    engine::Ref<engine::Text> routeText;  // the distance left along the route, "7.4 KM"
    // Shown only while a job runs (the timer's and the route's panels).
    std::vector<engine::Ref<engine::GameObject>> JobReadouts;
    engine::Prefab TrailerBlip;  // radar blips for the trailer and the markers
    engine::Prefab MarkerBlip;
    engine::Prefab DropOffBeacon;  // raised on the drop-off marker (optional)
    // The job's road route, start to drop-off (the scene knows the road graph); none: no route.
    std::function<std::vector<engine::Vector3>(const JobObject&)> RouteOf;
    engine::Color RouteColor{0.2f, 0.75f, 1.0f, 1.0f};
    float RouteWidth = 14.0f;

    // ---- run time ----
    bool JobRunning() const { return running; }
    engine::Transform* CurrentTarget() const { return target.get(); }
    const std::vector<engine::Vector3>& Route() const { return route; }
    // Distance left along the route from the point on it nearest `position`, in world units.
    static float RemainingAlong(const std::vector<engine::Vector3>& route, engine::Vector3 position);
    // The selected truck's 3D pointer (an ArrowDirection under it), if it has one.
    ArrowDirection* Pointer() const;

    // Pauses and resumes the elapsed timer with the game (a paused job does not count).
    void SetPaused(bool paused);

protected:
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void BeginJob();
    void Arrived();
    void Follow(engine::Transform* next);
    void MarkOnRadar(engine::GameObject& object, const engine::Prefab& blip);

    bool begun = false, running = false, arrived = false;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> markedTrailer, markedMarker;
    engine::Ref<engine::VehicleController> truck;
    std::vector<engine::Vector3> route;
    int shownTenths = -1;
    engine::ListenerToken arrivalToken = 0;
};
