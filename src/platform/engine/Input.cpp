/*
 * Turns key changes that arrive between frames into state that holds still for a whole frame.
 * SetKey and AddScroll collect into pending buffers, which NewFrame publishes and empties, so
 * feeding input does not alter the down, up and scroll answers mid-frame. Held keys and the
 * pointer change at once.
 */
#include "platform/engine/Input.h"

#include <algorithm>

namespace engine {

void Input::SetKey(KeyCode key, bool down) {
    std::size_t i = Index(key);
    // Tested against held, so a repeated down event is not a second press.
    if (down && !held[i]) pendingDown[i] = true;
    if (!down && held[i]) pendingUp[i] = true;
    held[i] = down;
}

void Input::NewFrame() {
    downThisFrame = pendingDown;
    upThisFrame = pendingUp;
    pendingDown.fill(false);
    pendingUp.fill(false);
    scrollThisFrame = scrollPending;
    scrollPending = {};
}

void Input::Reset() {
    held.fill(false);
    downThisFrame.fill(false);
    upThisFrame.fill(false);
    pendingDown.fill(false);
    pendingUp.fill(false);
    pointer = scrollPending = scrollThisFrame = {};
    horizontalOverride = verticalOverride = 0;
}

// The value stays until replaced or Reset; NewFrame leaves it alone.
void Input::SetAxisOverride(std::string_view axis, float value) {
    if (axis == "Horizontal")
        horizontalOverride = value;
    else if (axis == "Vertical")
        verticalOverride = value;
}

float Input::GetAxis(std::string_view axis) {
    float v = 0;
    if (axis == "Horizontal") {
        v = (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D) ? 1.0f : 0.0f) -
            (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A) ? 1.0f : 0.0f) + horizontalOverride;
    } else if (axis == "Vertical") {
        v = (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W) ? 1.0f : 0.0f) -
            (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S) ? 1.0f : 0.0f) + verticalOverride;
    }
    // D held with an override of 0.5 sums to 1.5 and returns 1; an unknown axis gives 0.
    return std::clamp(v, -1.0f, 1.0f);
}

bool Input::anyKeyDown() {
    return std::any_of(downThisFrame.begin(), downThisFrame.end(), [](bool b) { return b; });
}

}  // namespace engine
