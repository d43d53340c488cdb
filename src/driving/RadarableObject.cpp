/*
 * Ties a world object to its blip on the radar picture. Initialisation builds the blip and then
 * registers with the radar, whose LateUpdate pushes a position and rotation back through the two
 * setters each frame. Destruction undoes both steps.
 */
#include "driving/RadarableObject.h"

#include "driving/Radar.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Pluginss {

void RadarableObject::InitializeRadarableObject() {
    Radar* radar = Radar::GetInstance();
    if (!radar || !radar->GetRadarImage()) {
        engine::Debug::LogError("No radar on the scene.");
        return;
    }
    _radar = engine::Ref<Radar>(radar);
    if (!RadarableImagePrefab) {
        engine::Debug::LogError("RadarableObject on " + gameObject().name + " has no blip template.");
        return;
    }
    engine::Transform& picture = radar->GetRadarImage()->transform();
    engine::GameObject* blip = RadarableImagePrefab.Instantiate(&picture);
    if (!blip) return;
    blip->transform().SetLocalScale(engine::Vector3::one());
    _radarableImgObject = engine::Ref<engine::GameObject>(blip);
    _createdRectTransform =
        engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(&blip->transform()));
    // The height comes from the template, not the new blip; the radar subtracts this half height
    // from its own so that a rim blip stays inside the picture.
    if (engine::GameObject* peek = RadarableImagePrefab.Peek()) {
        if (auto* rect = dynamic_cast<engine::RectTransform*>(&peek->transform()))
            imageHalfHeight = rect->rect().height * 0.5f;
    }
    // Registered last, so every early return above leaves the radar's list untouched.
    radar->AddRadarableObject(this);
}

void RadarableObject::SetRectLocalPosition(engine::Vector3 position) {
    if (_createdRectTransform) _createdRectTransform->SetLocalPosition(position);
}

void RadarableObject::SetRectLocalRotation(engine::Vector3 eulerAngles) {
    if (_createdRectTransform) _createdRectTransform->SetLocalEulerAngles(eulerAngles);
}

void RadarableObject::OnDestroy() {
    if (_radarableImgObject) engine::Destroy(_radarableImgObject.get());
    // Harmless if registration was never reached: the radar removes only an entry it finds.
    if (_radar) _radar->RemoveRadarableObject(this);
}

}  // namespace Pluginss
