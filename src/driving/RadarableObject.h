#pragma once
// RadarableObject: put on a world object to show it on the scene's Radar. When it starts it
// creates its blip from RadarableImagePrefab under the radar picture and registers; when it is
// destroyed its blip goes too. Without a radar in the scene it logs "No radar on the scene." once
// and stays off the radar.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Pluginss {

class Radar;

class RadarableObject : public engine::Component {
public:
    // ---- settings ----
    engine::Prefab RadarableImagePrefab;  // the blip: an object with a RectTransform

    void InitializeRadarableObject();
    void SetRectLocalPosition(engine::Vector3 position);
    void SetRectLocalRotation(engine::Vector3 eulerAngles);

    // Half the height of the blip template's rectangle (0 before the blip is made).
    float ImageHalfHeight() const { return imageHalfHeight; }
    // The blip; null until it has been created (or when there is no radar).
    engine::RectTransform* Blip() const { return _createdRectTransform.get(); }

protected:
    void Start() override { InitializeRadarableObject(); }
    void OnDestroy() override;

private:
    engine::Ref<Radar> _radar;
    engine::Ref<engine::GameObject> _radarableImgObject;
    engine::Ref<engine::RectTransform> _createdRectTransform;
    float imageHalfHeight = 0;
};

}  // namespace Pluginss
