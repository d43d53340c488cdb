/*
 * Scrolls a water material by working out its offset from the clock on each update, so no offset
 * is accumulated between frames.
 */
#include "components/WaterSample.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

engine::Vector4 WaterSample::WaveOffset(engine::Vector4 waveSpeed, float waveScale, float seconds) {
    const float t = waveScale * seconds / 20.0f;
    // Using floor keeps negative speeds in range too: at scale 1 and 5 seconds t is 0.25, so speed
    // 5 gives 0.25 and speed -1 gives 0.75.
    auto wrap = [](float x) { return x - std::floor(x); };
    return {wrap(waveSpeed.x * t), wrap(waveSpeed.y * t), wrap(waveSpeed.z * t), wrap(waveSpeed.w * t)};
}

void WaterSample::Start() { r = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>()); }

void WaterSample::Update() {
    if (!r || !mat) return;
    mat->SetVector("_WaveOffset",
                   WaveOffset(mat->GetVector("WaveSpeed"), mat->GetFloat("_WaveScale"), engine::Time::time()));
}
