#pragma once
// UIFactory: builders for the game's screens, so every menu is laid out the same way and reads
// alike. Each creates its objects under `parent` (RectTransform objects) and returns the main
// component; the parts are reachable through it (button->transform().Find("Label")) or the
// component's own fields (slider->handleRect, scroll->content, dropdown->captionText).
//
//   Canvas* canvas = UIFactory::CreateCanvas(scene, "MenuCanvas", 10);
//   Image* panel   = UIFactory::CreatePanel(canvas->transform(), "Main", {0, 0}, {1, 1}, {0, 0, 0, 0.6f});
//   Button* play   = UIFactory::CreateButton(panel->transform(), "PlayButton", "PLAY",
//                                            {.position = {0, -200}, .size = {420, 110}});
//   play->onClick.AddPersistentListener([&loader] { loader.LoadLevel(2); });
//
// Sizes and positions are canvas units of the 1920 x 1080 reference layout.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UIPlace.h"

namespace engine {

class Scene;

class UIFactory {
public:
    using Place = UIPlace;

    static constexpr Color kPanelColor{0.08f, 0.1f, 0.14f, 0.9f};
    static constexpr Color kButtonColor{0.18f, 0.45f, 0.85f, 1};
    static constexpr Color kTextColor{1, 1, 1, 1};
    static constexpr Color kFieldColor{1, 1, 1, 1};
    static constexpr Color kFieldTextColor{0.1f, 0.1f, 0.1f, 1};

    // A root canvas (a new root object, or a child of `parent` when given) with a CanvasScaler
    // scaling from 1920 x 1080 by expanding.
    static Canvas* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0, Transform* parent = nullptr);
    // A bare RectTransform object.
    static RectTransform* CreateRect(Transform& parent, std::string name, const Place& place = Place::Stretch());
    // An Image filling the anchor rectangle (sizeDelta 0), in `color`.
    static Image* CreatePanel(Transform& parent, std::string name, Vector2 anchorMin = {0, 0},
                              Vector2 anchorMax = {1, 1}, Color color = kPanelColor);
    static Image* CreatePanel(Transform& parent, std::string name, const Place& place, Color color = kPanelColor);
    static Image* CreateImage(Transform& parent, std::string name, const Sprite& sprite, const Place& place = {});
    // A label; not a raycast target (labels never swallow clicks meant for what lies below).
    // Default size 400 x 60, centred text.
    static Text* CreateText(Transform& parent, std::string name, std::string text, int fontSize = 36,
                            const Place& place = {});
    // Image + Button, with a "Label" child Text stretched over it. Default size 320 x 90.
    static Button* CreateButton(Transform& parent, std::string name, std::string label, const Place& place = {});
    // Toggle with "Background" (its target graphic) > "Checkmark" and a "Label". Default 320 x 60.
    static Toggle* CreateToggle(Transform& parent, std::string name, std::string label, bool isOn = true,
                                ToggleGroup* group = nullptr, const Place& place = {});
    // Slider with "Background", "Fill Area" > "Fill", "Handle Slide Area" > "Handle". Default 400 x 40.
    static Slider* CreateSlider(Transform& parent, std::string name, float minValue = 0, float maxValue = 1,
                                float value = 0, const Place& place = {});
    // Dropdown with "Label", "Arrow" and an inactive "Template" > "Viewport" > "Content" > "Item"
    // (Toggle: "Item Background", "Item Checkmark", "Item Label"). Default 400 x 70.
    static Dropdown* CreateDropdown(Transform& parent, std::string name, const std::vector<std::string>& options,
                                    const Place& place = {});
    // InputField with "Placeholder" and "Text" children. Default 500 x 80.
    static InputField* CreateInputField(Transform& parent, std::string name, std::string placeholder,
                                        const Place& place = {});
    // ScrollRect with "Viewport" (RectMask2D, raycast-catching clear Image) > "Content" (anchored
    // top-left, sized `contentSize`). Default 800 x 600.
    static ScrollRect* CreateScrollView(Transform& parent, std::string name, Vector2 contentSize,
                                        bool horizontal = false, bool vertical = true, const Place& place = {});

    // Lays a RectTransform out by a Place (defaultSize where the place leaves the size open).
    static void Apply(RectTransform& rect, const Place& place, Vector2 defaultSize);

private:
    static RectTransform* NewRect(Transform& parent, std::string name);
};

}  // namespace engine
