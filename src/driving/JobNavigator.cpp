/*
 * Guides the player through one job, driven from LateUpdate. The first LateUpdate calls BeginJob,
 * which decides once whether a job is running and, if so, fetches and draws the route, subscribes
 * to the arrival event and starts the timer. Later frames mark new objects on the radar, choose
 * the next stop and refresh the distance text. The arrival listener sets a flag that ends this
 * per-frame work.
 */
#include "driving/JobNavigator.h"

#include <algorithm>
#include <cmath>

#include "driving/ArrowDirection.h"
#include "driving/DirectionalArrow.h"
#include "driving/RadarableObject.h"
#include "driving/Timer.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/minimap/Minimap.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

void JobNavigator::Start() {
    // The arrow shows only while it has somewhere to point.
    Follow(nullptr);
}

void JobNavigator::OnDestroy() {
    // The listener captures this component, so it must not outlive it; a token of 0 means BeginJob
    // never subscribed.
    if (jobs && arrivalToken) jobs->OnArrivedAtEndPoint.RemoveListener(arrivalToken);
}

ArrowDirection* JobNavigator::Pointer() const {
    engine::Transform* selected = jobs ? jobs->SelectedTruck() : nullptr;
    return selected ? selected->gameObject().GetComponentInChildren<ArrowDirection>(true) : nullptr;
}

// Projects the point onto each segment, heights ignored, and subtracts the distance along the path
// at the nearest projection from the full length. For (0,0), (100,0), (100,50) in x and z and a
// point at (40,10), the first segment wins at 40, so 150 - 40 = 110 remain.
float JobNavigator::RemainingAlong(const std::vector<engine::Vector3>& path, engine::Vector3 p) {
    if (path.size() < 2) return 0;
    float total = 0, bestAt = 0, best = INFINITY;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const engine::Vector3 a{path[i - 1].x, 0, path[i - 1].z}, b{path[i].x, 0, path[i].z}, q{p.x, 0, p.z};
        const engine::Vector3 ab = b - a;
        const float len = ab.magnitude();
        // Two equal neighbouring points make a segment of length 0; t stays 0 there instead of
        // dividing by zero.
        const float t = len > 0 ? std::clamp(engine::Vector3::Dot(q - a, ab) / (len * len), 0.0f, 1.0f) : 0.0f;
        const float d = (a + ab * t - q).sqrMagnitude();
        if (d < best) {
            best = d;
            bestAt = total + len * t;
        }
        total += len;
    }
    return total - bestAt;
}

void JobNavigator::BeginJob() {
    begun = true;
    if (!jobs) return;
    running = jobs->Trailer || jobs->JobStarted;
    for (const engine::Ref<engine::GameObject>& readout : JobReadouts)
        if (readout) readout->SetActive(running);
    if (!running) return;
    truck = engine::Ref<engine::VehicleController>(jobs->TruckController());
    if (RouteOf) route = RouteOf(JobsManager::CurrentJob);
    if (route.size() >= 2 && jobs->minimap) jobs->minimap->AddLine(route, RouteWidth, RouteColor);
    arrivalToken = jobs->OnArrivedAtEndPoint.AddListener([this] { Arrived(); });
    if (timer) {
        timer->ResetTimer();
        timer->StartTimer();
    }
}

void JobNavigator::Arrived() {
    arrived = true;
    Follow(nullptr);
    if (timer) timer->StopTimer();
}

void JobNavigator::SetPaused(bool paused) {
    // After the arrival a resume must not start the stopped timer again.
    if (!running || arrived || !timer) return;
    if (paused)
        timer->StopTimer();
    else
        timer->StartTimer();
}

void JobNavigator::Follow(engine::Transform* next) {
    target = engine::Ref<engine::Transform>(next);
    if (arrow) {
        if (next)
            arrow->StartFollow(next);
        else
            arrow->StopFollow();
    }
    // Null hides the pointer by deactivating its object, so Pointer() has to find inactive
    // children too, or it could not be shown again.
    if (ArrowDirection* pointer = Pointer()) {
        pointer->target = target;
        pointer->gameObject().SetActive(next != nullptr);
    }
}

void JobNavigator::MarkOnRadar(engine::GameObject& object, const engine::Prefab& blip) {
    if (!blip || object.GetComponent<Pluginss::RadarableObject>()) return;
    object.AddComponent<Pluginss::RadarableObject>()->RadarableImagePrefab = blip;
}

void JobNavigator::LateUpdate() {
    if (!begun) BeginJob();
    if (!running || arrived || !jobs) return;

    // Compared by object, so a trailer is marked once and a replacement is marked anew.
    if (jobs->Trailer && markedTrailer.get() != &jobs->Trailer->gameObject()) {
        markedTrailer = engine::Ref<engine::GameObject>(&jobs->Trailer->gameObject());
        MarkOnRadar(*markedTrailer, TrailerBlip);
    }
    engine::GameObject* marker = jobs->lastCreatedTrigger.get();
    if (marker && markedMarker.get() != marker) {
        markedMarker = engine::Ref<engine::GameObject>(marker);
        MarkOnRadar(*marker, MarkerBlip);
        // The pick-up marker stands by the trailer; the one made at the coupling is the drop-off.
        if (jobs->JobStarted && DropOffBeacon) DropOffBeacon.Instantiate(&marker->transform());
    }

    // The trailer until it is coupled (again, after an uncoupling), then the drop-off.
    engine::Transform* next = jobs->TrailerAttached ? (marker ? &marker->transform() : nullptr) : jobs->Trailer.get();
    if (next != target.get()) Follow(next);

    if (routeText && truck && route.size() >= 2) {
        const float left = RemainingAlong(route, truck->transform().position());
        // Compared in whole tenths so the text is rebuilt only when it would read differently:
        // 1860 units / 250 * 10 = 74.4, rounded to 74, shown as 7.4 KM.
        const int tenths = engine::RoundToInt(left / UnitsPerKm * 10.0f);
        if (tenths != shownTenths) {
            shownTenths = tenths;
            routeText->text = engine::FormatFixed(tenths / 10.0, 1) + " KM";
        }
    }
}
