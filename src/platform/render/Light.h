#pragma once
// Light: a directional sun (its object's forward is the direction the light travels) or a point
// lamp. The desktop renderer takes the brightest enabled directional light, or
// RenderSettings::sun() when one is set, and the nearest few point lights.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/EnabledList.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;      // point and spot lights
    float spotAngle = 30.0f;  // degrees, spot lights
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    static const std::vector<Light*>& Enabled() { return enabledList.Items(); }

protected:
    void OnEnable() override { enabledList.Add(this); }
    void OnDisable() override { enabledList.Remove(this); }

private:
    static inline EnabledList<Light> enabledList;
};

}  // namespace engine
