#pragma once
// The pointer handler interfaces. A component takes pointer events by also deriving from one or
// more of these: `struct Knob : engine::Component, engine::IDragHandler { void OnDrag(...) override; }`.
//
// Delivery: the event system hit-tests the topmost raycast graphic under the pointer, then walks
// from its object up the hierarchy to the first object with an active, enabled component that
// implements the interface, and calls every such component on that object.
//   press:    OnPointerDown (bubbling); the object that took it, else the nearest click
//             handler, becomes pointerPress. OnInitializePotentialDrag on the drag handler.
//   move:     OnBeginDrag once the pointer has moved pixelDragThreshold (unless the handler turned
//             the threshold off), then OnDrag on every move. Beginning a drag on an object other
//             than pointerPress sends that one OnPointerUp and cancels its click.
//   release:  OnPointerUp on pointerPress; OnPointerClick if the release is over the same click
//             handler and the click was not cancelled; OnEndDrag if dragging.
//   hover:    OnPointerExit / OnPointerEnter on the objects the pointer leaves / enters.
//   wheel:    OnScroll (bubbling) with the wheel delta in `scrollDelta`.
#include "platform/engine/Math.h"
#include "platform/ui/PointerEventData.h"

namespace engine {

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& eventData, Vector2 scrollDelta) = 0;
};

}  // namespace engine
