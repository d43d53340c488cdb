#pragma once
// MenuClockSetting: the settings screen's row for the game clock's speed, x1 to x24 (the factor
// of real time the driving scene's clock runs at), saved as the player picks it.
namespace engine {
class Transform;
}

// A row at height `y` (from the top of `panel`), in the style of the screen's other rows.
void AddClockSpeedRow(engine::Transform& panel, float y);
