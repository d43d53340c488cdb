#pragma once
// EventSystem: turns pointer input into pointer callbacks on UI objects. One per scene as a scene
// system (`scene.GetOrAddSystem<EventSystem>()`; an enabled Canvas adds one to the active scene by
// itself). Only the active scene's EventSystem acts; it considers the canvases of every loaded
// scene, the persistent one included, so an overlay canvas kept across loads stays clickable.
//
// Each frame (before the components' Update) it reads engine::Input: mouse button 0 and
// mousePosition, in screen pixels with the origin bottom-left. A press and a release that land in
// the same frame make a full click. The hit test takes the topmost raycast-target Graphic under
// the point: canvases from the highest sortingOrder down, within a canvas the last-drawn first
// (later siblings over earlier ones, children over their parent). Inactive objects, disabled
// graphics or canvases, graphics with raycastTarget false, CanvasGroups with blocksRaycasts false
// and points clipped by a RectMask2D are passed over. The callbacks then go to the handler found
// by bubbling up from the hit object (EventInterfaces.h has the sequence). Hover (enter/exit,
// the highlighted tint) is worked out when the pointer moves. While an InputField is focused,
// engine::Input's Backspace, Return and Escape keys edit it.
//
// Direct feeding for tests and the autopilot (static; they act on Current() at once, without
// waiting for a frame, and share its pointer state with the Input-driven path):
//   Click(pos)        press and release at pos now; true when a click handler took the click
//   ClickObject(go)   Click at the centre of go's on-screen rect, but only if the real hit test
//                     at that point reaches go's own click handler and that handler is
//                     interactable; false (and nothing clicked) otherwise
//   PointerDown/PointerMove/PointerUp, Drag(from, to, steps)
//   TypeText(text)    text entry for the focused InputField ('\b' = Backspace, '\n' = Return)
//   ScreenRectOf(rt)  the screen-aligned bounds of a rect's world corners, in pixels
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class InputField;
class RectTransform;

class EventSystem : public SceneSystem {
public:
    // Pixels the pointer must move from its press before a drag begins.
    int pixelDragThreshold = 10;
    // Two presses on the same object within this many seconds make a double click.
    float doubleClickTime = 0.3f;

    // The active scene's EventSystem, created if it has none.
    static EventSystem& Current();

    void Update() override;

    // Hit test: the topmost raycast target at a screen point; an invalid result when none.
    RaycastResult Raycast(Vector2 screenPoint) const;
    // Every raycast target under the point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
    // Whether the pointer (Input's, or the last fed position) is over a raycast target: driving
    // controls use it to ignore touches that belong to the UI.
    bool IsPointerOverGameObject() const;

    // The object a handler of interface I would be found on, bubbling up from `go`; null if none.
    template <class I>
    static GameObject* GetEventHandler(GameObject* go);

    static bool Click(Vector2 screenPoint);
    static bool ClickObject(GameObject& go);
    static Rect ScreenRectOf(const RectTransform& rect);
    static void PointerDown(Vector2 screenPoint);
    static void PointerMove(Vector2 screenPoint);
    static void PointerUp(Vector2 screenPoint);
    static void Drag(Vector2 from, Vector2 to, int steps = 5);
    static void TypeText(std::string_view text);

    // Selection: the focused InputField's object, or the last object pressed that is selectable.
    GameObject* currentSelectedGameObject() const { return selected.get(); }
    void SetSelectedGameObject(GameObject* go);
    InputField* focusedInputField() const;
    // Whether this frame's keys belong to a text field: one is focused, or was when the frame's
    // keys were handled (Escape or Return ended its edit). Keyboard shortcuts stand back then.
    bool KeysTakenByTextField() const;

private:
    friend class InputField;
    struct PointerState {
        bool pressed = false;
        Vector2 position;
        Vector2 lastPosition;
        bool hasPosition = false;
        Vector2 pressPosition;
        Ref<GameObject> pointerPress;
        Ref<GameObject> rawPointerPress;
        Ref<GameObject> pointerDrag;
        Ref<GameObject> pointerEnter;
        Ref<GameObject> lastClickObject;
        Ref<GameObject> pressRaycastObject;
        float lastClickTime = -1000;
        int clickCount = 0;
        bool eligibleForClick = false;
        bool dragging = false;
        bool useDragThreshold = true;
    };

    bool IsActing() const;
    void ProcessPress(Vector2 position);
    void ProcessMove(Vector2 position);
    // Returns whether a click handler took the click.
    bool ProcessRelease(Vector2 position);
    void ProcessHover(const RaycastResult& hit);
    void ProcessKeys();
    void Fill(PointerEventData& data, const RaycastResult& hit) const;
    void EndEditIfOutside(GameObject* pressed);

    std::int64_t keysTakenFrame = -1;

    PointerState pointer;
    Ref<GameObject> selected;
    mutable std::vector<Canvas*> canvasScratch;  // reused by every hit test
    Vector2 lastInputPosition;
    bool hasInputPosition = false;
};

template <class I>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        const auto& list = t->gameObject().Components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i]->isActiveAndEnabled() && dynamic_cast<I*>(list[i].get())) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
