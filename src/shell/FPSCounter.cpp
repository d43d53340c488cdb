/*
 * Counts frames and real time until interval is reached, then publishes their quotient: 30 frames
 * in 0.5 seconds read 60.
 */
#include "shell/FPSCounter.h"

#include "platform/engine/Format.h"
#include "platform/engine/Time.h"

void FPSCounter::Update() {
    elapsed += engine::Time::unscaledDeltaTime();
    ++frames;
    if (elapsed < interval) return;
    shown = static_cast<float>(frames) / elapsed;
    elapsed = 0;
    frames = 0;
    if (label) label->text = engine::Format("FPS {0}", engine::RoundToInt(shown));
}
