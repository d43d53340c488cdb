#pragma once
// Radar: a round picture centred on the player's truck on which every RadarableObject shows as a
// blip, placed by its bearing and distance with straight ahead at the top. Objects beyond
// `radarRadius` sit on the rim in their direction.
//
// Idle for its first second (the job runner places and wakes the selected truck first) and
// whenever no truck has been found; then it places every registered blip each frame, in
// registration order. The last radar created is the scene's (GetInstance).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Pluginss {

class RadarableObject;

class Radar : public engine::Component {
public:
    // ---- settings ----
    engine::Ref<engine::Image> radarImg;  // blips become its children
    float radarRadius = 50.0f;            // world distance shown at the rim

    static Radar* GetInstance();
    engine::Image* GetRadarImage() const { return radarImg.get(); }
    // The selected truck's index (CURRENT_CAR_KEY), read afresh.
    int ct() const;

    // No duplicate check: an object added twice is placed twice.
    void AddRadarableObject(RadarableObject* obj);
    // Removes the first occurrence.
    void RemoveRadarableObject(RadarableObject* obj);

    const std::vector<engine::Ref<RadarableObject>>& RadarableObjects() const { return _radarableObjects; }
    engine::Transform* Player() const { return player.get(); }
    bool IsNavigating() const { return StartNavigation; }

    // Where a blip goes on the picture for an object at `object` seen from a truck at `player`
    // with heading `yawDegrees`: x right, y up (ahead), z the world z offset; `limit` is the rim
    // radius in picture units (the frame's placement computes the same without trigonometry per
    // blip). And the blip's local Euler rotation, from the object's position in the truck's frame.
    static engine::Vector3 BlipPosition(engine::Vector3 player, float yawDegrees, engine::Vector3 object,
                                        float radarRadius, float limit);
    static engine::Vector3 BlipRotation(engine::Vector3 objectInPlayerFrame);

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    engine::Routine FindPlayer();

    std::vector<engine::Ref<RadarableObject>> _radarableObjects;
    engine::Ref<engine::Transform> player;
    float _radarImageHalfHeight = 0;
    bool StartNavigation = false;

    static inline engine::Ref<Radar> instance;
};

}  // namespace Pluginss
