#pragma once
// PointerEventData: what the event system tells a pointer handler. The object pointers are valid
// for the call they come with only (the event system keeps Refs between frames); keep a Ref if
// you need one later.
#include "platform/engine/Math.h"

namespace engine {

class GameObject;
class Graphic;

enum class PointerButton { Left, Right, Middle };

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the object of the graphic hit
    Graphic* graphic = nullptr;
    Vector2 screenPosition;
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // movement since the last event of this pointer
    Vector2 pressPosition;  // where the current press began
    PointerButton button = PointerButton::Left;
    RaycastResult pointerCurrentRaycast;    // what is under the pointer now
    RaycastResult pointerPressRaycast;      // what was under it when pressed
    GameObject* pointerEnter = nullptr;     // the object the pointer is over
    GameObject* pointerPress = nullptr;     // the object that took the press (down handler, else click handler)
    GameObject* rawPointerPress = nullptr;  // the object hit at the press, before bubbling
    GameObject* pointerDrag = nullptr;      // the object that takes the drag
    int clickCount = 0;                     // 1 for a single click, 2 for a double click within 0.3 s, ...
    float clickTime = 0;                    // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a handler may clear it in OnInitializePotentialDrag
    bool used = false;
    void Use() { used = true; }
};

}  // namespace engine
