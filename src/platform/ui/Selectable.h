#pragma once
// Selectable: the base of the controls (Button, Toggle, Slider, Dropdown, InputField). It tracks
// the pointer over it and pressed on it and tints its target graphic with the colour of its state:
// disabled when not interactable (itself or through a CanvasGroup), else pressed, highlighted
// (pointer over it), normal. The tint multiplies the graphic's own colour (Graphic.h).
// The target graphic defaults to the Graphic on the same object. A derived type that overrides
// OnEnable, OnDisable, Update or the pointer callbacks calls the base.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIClone.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // for a renderer that eases; the tint itself changes at once
    bool operator==(const ColorBlock&) const = default;
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };

    // Plain field: set it any time; the tint follows within the frame (see Update).
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    // interactable, and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside; }
    bool isPointerDown() const { return pointerDown; }
    // The target graphic, or the Graphic on this object when none is set.
    Graphic* graphic() const;
    // Re-applies the state tint now (the event system and Update call it; public for builders).
    void RefreshTransition();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of interactable and of CanvasGroups above (plain fields, no notification).
    void Update() override;

protected:
    // Copies / remaps the Selectable settings (for CloneTo of the derived types).
    void CopySelectableTo(Selectable& copy) const;
    void RemapSelectable(const CloneMap& map);

private:
    bool pointerInside = false;
    bool pointerDown = false;
    SelectionState appliedState = SelectionState::Normal;
    bool applied = false;
};

}  // namespace engine
