/*
 * Fill and FillTime only record the end points and raise the lerp flag; Update then writes the
 * interpolated fill to the Image frame by frame until the time is used up.
 */
#include "player/FillAmountLerp.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace Pluginss {

void FillAmountLerp::Fill(float to) {
    m_ToLerp = to;
    m_FromLerp = lastFrom;
    lerp = true;
}

void FillAmountLerp::FillTime(float time) {
    m_FromLerp = 0;
    m_ToLerp = 1;
    m_TimeForLerpInSeconds = time;
    lerp = true;
}

void FillAmountLerp::Update() {
    if (!lerp) return;
    const float elapsed = m_ActualLerpTime + engine::Time::deltaTime();
    m_ActualLerpTime = elapsed;
    // A zero (or negative) length jumps straight to the end instead of dividing by it.
    const float t = m_TimeForLerpInSeconds > 0 ? std::clamp(elapsed / m_TimeForLerpInSeconds, 0.0f, 1.0f) : 1.0f;
    // From 0.2 to 0.8 with 0.125 s of 0.5 s elapsed, t is 0.25 and the value 0.35.
    const float value = m_FromLerp + (m_ToLerp - m_FromLerp) * t;
    if (auto* image = GetComponent<engine::Image>()) image->SetFillAmount(value);
    lastFrom = value;
    if (elapsed >= m_TimeForLerpInSeconds) {
        m_ActualLerpTime = 0;
        lerp = false;
    }
}

}  // namespace Pluginss
