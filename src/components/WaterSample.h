#pragma once
// WaterSample: moves the waves of a water material: each frame "_WaveOffset" becomes
// WaveSpeed x (_WaveScale x seconds since start / 20), each component wrapped into [0, 1).
// The material is the scene's (`mat`); nothing moves without it or without a renderer on this
// object.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class WaterSample : public engine::Component {
public:
    std::shared_ptr<engine::Material> mat;

    // The wave offset at `seconds` for a wave speed and scale.
    static engine::Vector4 WaveOffset(engine::Vector4 waveSpeed, float waveScale, float seconds);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Renderer> r;
};
