#pragma once
// MenuRenderScaleSetting: the settings screen's row for the render scale (the 3D scene drawn at
// 50, 75 or 100 % of the window and scaled up; the UI stays sharp) and the dynamic resolution
// switch (the scale follows the frame rate, at most the chosen one). Saved as the player picks.
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}
class Settings;

// A row at height `y` (from the top of `panel`), in the style of the screen's other rows.
void AddRenderScaleRow(engine::Transform& panel, float y, engine::Ref<Settings> settings);
