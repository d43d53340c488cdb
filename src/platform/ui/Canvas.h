#pragma once
// Canvas: the root of a UI tree that is drawn and hit-tested. Only screen-space overlay is
// supported: a root canvas drives its own RectTransform to cover the screen (size = screen size
// / scaleFactor, pivot at its centre, placed at the screen centre, scaled by scaleFactor), so
// world units under it are screen pixels.
//
// Order: canvases that are sorting roots (a canvas with no canvas above it, or a nested one with
// overrideSorting) are drawn by sortingOrder, lowest first; on equal sortingOrder the persistent
// scene's canvases draw over the active scene's, then the one enabled later draws on top. The
// event system tests them in the reverse of that order. A nested canvas without overrideSorting
// is part of its parent canvas; disabling it hides and un-hits its subtree.
//
// Every enabled canvas is listed in one registry (no scene walk is needed to find them); a canvas
// that is enabled also makes sure the active scene has an EventSystem.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/UIClone.h"

namespace engine {

class RectTransform;
class CanvasScaler;

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // For a nested canvas: sort on its own by sortingOrder instead of drawing with its parent.
    bool overrideSorting = false;

    // The scale from canvas units to screen pixels: the CanvasScaler's on this object, else 1.
    float scaleFactor() const;
    // The canvas rect size in canvas units (screen size / scaleFactor) for a root canvas.
    Vector2 canvasSize() const;
    bool isRootCanvas() const;
    // Draws and sorts on its own: a root canvas, or a nested one with overrideSorting.
    bool isSortingRoot() const;
    // The topmost canvas of this hierarchy (this one when it is the root).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    // Enabled sorting-root canvases, bottom (drawn first) to top. Fills `out` (cleared first).
    static void GetDrawOrder(std::vector<Canvas*>& out);
    // Every enabled canvas, nested ones included, in the order they were enabled.
    static const std::vector<Canvas*>& AllEnabled() { return registry; }
    // The nearest enabled canvas on this object or above it; null when none.
    static Canvas* FindFor(const Transform& transform);
    // True for the draw-order comparison: `a` is drawn below `b`.
    static bool DrawsBelow(const Canvas& a, const Canvas& b);
    // The Canvas on this very object (enabled or not), or null.
    static Canvas* On(const Transform& transform);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    static inline std::vector<Canvas*> registry;
    static inline std::uint64_t nextSerial = 0;
    std::uint64_t enableSerial = 0;
};

}  // namespace engine
