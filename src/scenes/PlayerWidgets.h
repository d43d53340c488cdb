#pragma once
// The player's widgets, shared by every screen that shows the player: the wallet bar (balances
// and level) and the avatar pictures.
#include "platform/engine/Ref.h"
#include "platform/ui/UIPlace.h"

namespace engine {
class GameObject;
class RectTransform;
class Transform;
}  // namespace engine

namespace playerui {

struct WalletBarOptions {
    bool showLevel = true;      // the level badge and its progress bar after the balances
    float countSeconds = 0.8f;  // a change of balance counts up (or down) over this time
    // The first run's starting Money comes from the menu's screens, which every player passes
    // first; a scene reached straight from the command line (the autopilot's jobs) seeds nothing.
    bool seedStartingMoney = true;
};

// The wallet bar: Money and Coins with their pictures (AssetsUi, seeding the starting Money the
// first time the game runs, unless told not to) and the level with the progress towards the next (PlayerStats with a
// FillAmountLerp bar and "45.6/100"). Laid out in 520 x 70 canvas units (360 x 70 without the
// level); `place` may scale it by its size. Any screen calls it once per place it shows the
// wallet:
//   playerui::BuildWalletBar(panel->transform(), UIPlace::At({1, 1}, {-20, -20}, {520, 70}));
engine::RectTransform* BuildWalletBar(engine::Transform& parent, const engine::UIPlace& place,
                                      const WalletBarOptions& options = {});

// The starting Money balance a new player gets from the wallet bar.
inline constexpr int kStartingMoney = 1000;

// One generated picture per avatar index (RegistrationManager::AvatarCount of them), each a
// child of the returned object; ShowAvatar shows the one for `index`.
engine::RectTransform* BuildAvatar(engine::Transform& parent, const char* name, int index,
                                   const engine::UIPlace& place);
void ShowAvatar(engine::GameObject& avatar, int index);

}  // namespace playerui
