#include "driving/Radar.h"

#include <algorithm>
#include <cmath>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "driving/RadarableObject.h"
#include "jobs/JobsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Pluginss {

namespace {
constexpr float DegToRadFactor = 0.017453292f;
}

Radar* Radar::GetInstance() { return instance.get(); }

int Radar::ct() const { return PrefsStore::GetInt(PrefKeysManager::CURRENT_CAR_KEY, 0); }

void Radar::AddRadarableObject(RadarableObject* obj) { _radarableObjects.emplace_back(obj); }

void Radar::RemoveRadarableObject(RadarableObject* obj) {
    auto it = std::find_if(_radarableObjects.begin(), _radarableObjects.end(),
                           [obj](const engine::Ref<RadarableObject>& r) { return r.get() == obj; });
    if (it != _radarableObjects.end()) _radarableObjects.erase(it);
}

void Radar::Awake() {
    instance = engine::Ref<Radar>(this);
    if (radarImg) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&radarImg->transform()))
            _radarImageHalfHeight = rect->rect().height * 0.5f;
    }
}

void Radar::Start() { StartRoutine(FindPlayer()); }

// The job runner places and wakes the selected truck in its first second; the radar looks for it
// after that, and again each second while there is none (a scene still without a runner).
engine::Routine Radar::FindPlayer() {
    co_await engine::Wait(1.0f);
    while (!StartNavigation) {
        if (auto* jobs = engine::FindObjectOfType<JobsManager>()) {
            if (engine::Transform* truck = jobs->SelectedTruck()) {
                player = engine::Ref<engine::Transform>(truck);
                StartNavigation = true;
                break;
            }
        }
        co_await engine::Wait(1.0f);
    }
}

engine::Vector3 Radar::BlipPosition(engine::Vector3 p, float yawDegrees, engine::Vector3 o, float radius, float limit) {
    const float d = engine::Vector3::Distance(o, p);
    const float r = d > radius ? limit : d * (limit / radius);
    const float phi = std::atan2(o.x - p.x, o.z - p.z) * engine::Mathf::Rad2Deg;
    const float theta = (phi - 270.0f - yawDegrees) * DegToRadFactor;
    return {-r * std::cos(theta), r * std::sin(theta), o.z - p.z};
}

engine::Vector3 Radar::BlipRotation(engine::Vector3 local) {
    const float alpha = std::atan2(local.x, local.z) * engine::Mathf::Rad2Deg;
    return {0, 180.0f, 180.0f + alpha};
}

void Radar::LateUpdate() {
    if (!StartNavigation || !player) return;
    // The player's frame once per frame, not once per blip. With s, c the sine and cosine of the
    // yaw, the blip's (r sin b, r cos b) for b = bearing - yaw comes from the world offset without
    // any trigonometry per blip; it is the (-r cos t, r sin t) of t = b - 270 degrees.
    const engine::Vector3 p = player->position();
    const engine::Quaternion rotation = player->rotation();
    const engine::Quaternion toLocal = engine::Quaternion::Inverse(rotation);
    const float yaw = rotation.eulerAngles().y * DegToRadFactor;
    const float s = std::sin(yaw), c = std::cos(yaw);
    for (const engine::Ref<RadarableObject>& ref : _radarableObjects) {
        RadarableObject* obj = ref.get();
        if (!obj) continue;
        const engine::Vector3 o = obj->transform().position();
        const engine::Vector3 d = o - p;
        const float limit = _radarImageHalfHeight - obj->ImageHalfHeight();
        const float distance = d.magnitude();
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        const float r = distance > radarRadius ? limit : distance * (limit / radarRadius);
        // Straight above or below, the bearing reads as 0 (world +z), as atan2(0, 0) gives.
        const float sinB = flat > 0 ? (d.x * c - d.z * s) / flat : -s;
        const float cosB = flat > 0 ? (d.x * s + d.z * c) / flat : c;
        const engine::Vector3 at{r * sinB, r * cosB, d.z};
        obj->SetRectLocalPosition(at);
        // The player is a truck, never scaled: its local frame is its rotation about its position.
        obj->SetRectLocalRotation(BlipRotation(toLocal * d));
    }
}

}  // namespace Pluginss
