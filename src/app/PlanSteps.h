#pragma once
// What the menu plans share: finding what a player sees, knowing when a scene has settled, and
// clicking through the UI event system (which clicks only what a player could hit).
#include <string>

namespace engine {
class GameObject;
}  // namespace engine

namespace plansteps {

// How long a scene must have run before a plan looks at it (its components have started).
inline constexpr float kSettleSeconds = 0.5f;

// The first active object of that name in the loaded scenes, or null.
engine::GameObject* FindActiveObject(const std::string& name);
// The scene with that build index is active, past its loading screen, and has run kSettleSeconds.
bool SceneSettled(int buildIndex);
// Clicks the active object of that name as a player would; logs the click. False when there is
// none or the click would not reach it.
bool Click(const std::string& name);
// Focuses the input field of that name by a click and types `text` (after erasing what it held).
bool TypeInto(const std::string& name, const std::string& text);

// The first-launch panels of the menu (registration, the starting grant, the daily reward),
// passed the way a player would: registering as "Driver", claiming, closing. Every plan runs
// through this before its own step unless it plays a panel itself. True when it acted (or waits
// on a panel) this frame.
bool PassFirstLaunchPanels(bool passRegistration, bool passRewards);

}  // namespace plansteps
