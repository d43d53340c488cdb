#pragma once
// SDL key and button codes to the engine's KeyCode.
#include <SDL.h>

#include "platform/engine/Input.h"

namespace engine {

// KeyCode::None for keys the game has no name for.
KeyCode KeyFromSdl(SDL_Keycode key);
// The game's mouse button number (0 left, 1 right, 2 middle); -1 for other buttons.
int MouseButtonFromSdl(Uint8 button);

}  // namespace engine
