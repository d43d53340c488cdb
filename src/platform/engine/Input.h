#pragma once
// Keys and pointer state. Backends (and, headless, tests and the autopilot) feed it between
// frames; a press and a release that both land between two frames still count as one press.
#include <array>
#include <string_view>

#include "platform/engine/Math.h"

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,
    Count
};

class Input {
public:
    static bool GetKey(KeyCode key) { return held[Index(key)]; }
    static bool GetKeyDown(KeyCode key) { return downThisFrame[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return upThisFrame[Index(key)]; }
    static bool GetMouseButton(int button) { return GetKey(MouseKey(button)); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
    static bool GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }
    static Vector2 mousePosition() { return pointer; }
    static Vector2 mouseScrollDelta() { return scrollThisFrame; }
    // "Horizontal" and "Vertical": arrows or WASD, plus whatever a gamepad feeds; -1 to 1.
    static float GetAxis(std::string_view axis);
    static bool anyKeyDown();

    // Feeding.
    static void SetKey(KeyCode key, bool down);
    static void SetMousePosition(Vector2 position) { pointer = position; }
    static void SetMouseButton(int button, bool down) { SetKey(MouseKey(button), down); }
    static void AddScroll(Vector2 delta) { scrollPending += delta; }
    static void SetAxisOverride(std::string_view axis, float value);  // a gamepad stick
    static void NewFrame();                                           // the Engine calls this as a frame starts
    static void Reset();

    // The device's accelerometer, where it has one: m/s^2 along the screen held in landscape
    // (x to the right, y up the screen, z out of it), gravity included. The backend finds the
    // sensor and feeds the readings; Reset leaves them, as the device does not change.
    static bool accelerometerAvailable() { return hasAccelerometer; }
    static Vector3 acceleration() { return accelerometer; }
    static void SetAccelerometer(bool available, Vector3 reading = {}) {
        hasAccelerometer = available;
        accelerometer = available ? reading : Vector3{};
    }

private:
    static constexpr std::size_t kCount = static_cast<std::size_t>(KeyCode::Count);
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
    static KeyCode MouseKey(int button) {
        return button == 0 ? KeyCode::Mouse0 : button == 1 ? KeyCode::Mouse1 : KeyCode::Mouse2;
    }
    static inline std::array<bool, kCount> held{}, downThisFrame{}, upThisFrame{}, pendingDown{}, pendingUp{};
    static inline Vector2 pointer{}, scrollPending{}, scrollThisFrame{};
    static inline float horizontalOverride = 0, verticalOverride = 0;
    static inline bool hasAccelerometer = false;
    static inline Vector3 accelerometer{};
};

}  // namespace engine
