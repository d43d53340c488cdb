#pragma once
namespace engine {
class Canvas;
class Scene;
}  // namespace engine

// The player in the menu: the avatar and name in place of the title on the top bar, the wallet
// bar hanging under its right end, and on a canvas above the menu the first-launch registration
// panel, the starting-grant and daily-reward pop-ups (DailyRewards) and the profile panel for a
// rename, opened from the settings screen or by clicking the name. Call once from the menu's
// builder after the top bar and the settings panel exist.
void AddMenuPlayer(engine::Scene& scene, engine::Canvas& menuCanvas);
