#include "components/FPSMonitor.h"

#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

std::string FPSMonitor::Label(float frameSeconds) {
    if (!(frameSeconds > 0)) return {};
    return engine::Format("FPS {0}", engine::RoundToInt(1.0f / frameSeconds));
}

void FPSMonitor::OnEnable() {
    label = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    InvokeRepeating([this] { UpdateFPS(); }, 0, 1);
}

// Invokes outlive a disabled component; without this every enabling would add one more.
void FPSMonitor::OnDisable() { CancelInvoke(); }

void FPSMonitor::UpdateFPS() {
    if (!label || (FPSCanvas && !FPSCanvas->enabled())) return;
    // Real time: a paused game (time scale 0) still shows how fast it draws.
    std::string text = Label(engine::Time::unscaledDeltaTime());
    if (!text.empty()) label->text = std::move(text);
}
