#pragma once
// FillAmountLerp: animates the fill amount of the Image on its object from the fill it showed
// last to a new one, in m_TimeForLerpInSeconds. A Fill during a running animation starts from
// the fill shown at that moment and keeps the elapsed time, so it ends when the running one
// would have ended.
#include "platform/engine/Component.h"

namespace Pluginss {

class FillAmountLerp : public engine::Component {
public:
    float m_TimeForLerpInSeconds = 0.5f;
    float m_ActualLerpTime = 0;
    float m_FromLerp = 0;
    float m_ToLerp = 1;
    bool lerp = false;
    float lastFrom = 0;

    void Fill(float to);
    // From empty to full in `time` seconds.
    void FillTime(float time);

protected:
    void Update() override;
};

}  // namespace Pluginss
