/*
 * Builds UI objects in code, from single panels and labels to complete controls with their child
 * parts. After the canvas, the methods follow one path: NewRect makes the child object, Apply lays
 * it out, then components are added and the control's references are wired to its parts. Layout
 * comes early because the toggle, slider and dropdown read the resulting height to size what is
 * inside them. The start values of toggle, slider, dropdown and input field go in through the
 * WithoutNotify setters, so they raise no change event on the control.
 */
#include "platform/ui/UIFactory.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"

namespace engine {

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kPlaceholderColor{0.45f, 0.45f, 0.45f, 1};
constexpr Color kTrackColor{0.25f, 0.28f, 0.33f, 1};
constexpr Color kHandleColor{1, 1, 1, 1};
constexpr Color kListColor{0.97f, 0.97f, 0.97f, 1};
constexpr Color kCheckColor{0.18f, 0.45f, 0.85f, 1};

// Inset(20, 60, 0, 0) gives position -20 and sizeDelta -80 across. In a parent 400 wide the result
// is 320 wide and runs from 20 to 340, which leaves 60 on the right.
UIPlace Inset(float left, float right, float bottom, float top) {
    // Stretched over the parent with the given insets: sizeDelta shrinks it, the anchored
    // position re-centres it between the insets.
    return {{0, 0},
            {1, 1},
            {0.5f, 0.5f},
            {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(bottom + top)}};
}
}  // namespace

// NaN in a size component means "use the default", and each axis is decided on its own: {NaN, 50}
// with the default {320, 90} becomes {320, 50}. Zero is a real size and is kept. The size goes in
// as sizeDelta, so between stretched anchors it is added to the anchored span rather than being
// the whole size.
void UIFactory::Apply(RectTransform& rect, const Place& place, Vector2 defaultSize) {
    Vector2 size{std::isnan(place.size.x) ? defaultSize.x : place.size.x,
                 std::isnan(place.size.y) ? defaultSize.y : place.size.y};
    rect.SetAnchors(place.anchorMin, place.anchorMax);
    rect.SetPivot(place.pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(place.position);
}

// The object is created in the parent's own scene and with a RectTransform as its transform, which
// is what makes the static_cast valid.
RectTransform* UIFactory::NewRect(Transform& parent, std::string name) {
    GameObject* go = parent.gameObject().scene().CreateGameObject<RectTransform>(std::move(name), &parent);
    return static_cast<RectTransform*>(&go->transform());
}

Canvas* UIFactory::CreateCanvas(Scene& scene, std::string name, int sortingOrder, Transform* parent) {
    GameObject* go = scene.CreateGameObject<RectTransform>(std::move(name), parent);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // Pointer input needs an EventSystem in the scene; asking for it here means callers need not
    // add one, and further canvases use the one already there.
    scene.GetOrAddSystem<EventSystem>();
    return canvas;
}

RectTransform* UIFactory::CreateRect(Transform& parent, std::string name, const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {100, 100});
    return rt;
}

Image* UIFactory::CreatePanel(Transform& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax, Color color) {
    // The explicit zero size makes the panel fill exactly the area between its anchors: {0, 0} to
    // {0.5f, 1} covers the left half of the parent.
    return CreatePanel(parent, std::move(name), Place{anchorMin, anchorMax, {0.5f, 0.5f}, {0, 0}, {0, 0}}, color);
}

Image* UIFactory::CreatePanel(Transform& parent, std::string name, const Place& place, Color color) {
    RectTransform* rt = NewRect(parent, std::move(name));
    // With the default size of zero, a place with stretched anchors fits them exactly, but one
    // with both anchors at the same point needs a size of its own to be visible.
    Apply(*rt, place, {0, 0});
    auto* image = rt->gameObject().AddComponent<Image>();
    image->color = color;
    return image;
}

Image* UIFactory::CreateImage(Transform& parent, std::string name, const Sprite& sprite, const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    // Both sides must be positive for the native size to count. A file sprite whose size is still
    // {0, 0}, or a none sprite, is laid out at 100 by 100 unless the place gives a size.
    Vector2 native = sprite && sprite.size.x > 0 && sprite.size.y > 0 ? sprite.size : Vector2{100, 100};
    Apply(*rt, place, native);
    auto* image = rt->gameObject().AddComponent<Image>();
    image->sprite = sprite;
    return image;
}

Text* UIFactory::CreateText(Transform& parent, std::string name, std::string text, int fontSize, const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {400, 60});
    auto* label = rt->gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = kTextColor;
    // Labels let the pointer through, so a press on a button's caption reaches the button's image
    // instead of stopping at the text.
    label->raycastTarget = false;
    return label;
}

Button* UIFactory::CreateButton(Transform& parent, std::string name, std::string label, const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {320, 90});
    GameObject& go = rt->gameObject();
    auto* image = go.AddComponent<Image>();
    image->sprite = Sprite::RoundedRectangle("button", 16);
    image->color = kButtonColor;
    auto* button = go.AddComponent<Button>();
    button->targetGraphic = Ref<Graphic>(image);
    CreateText(*rt, "Label", std::move(label), 40, Place::Stretch());
    return button;
}

Toggle* UIFactory::CreateToggle(Transform& parent, std::string name, std::string label, bool isOn, ToggleGroup* group,
                                const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {320, 60});
    GameObject& go = rt->gameObject();
    // A clear image over the whole toggle, so the label and the gaps are clickable too.
    go.AddComponent<Image>()->color = kClear;
    auto* toggle = go.AddComponent<Toggle>();
    // Read after Apply, so it follows the real height: the default 60 gives a box of 50, and
    // anything below 20 gives the minimum of 10.
    float box = std::max(10.0f, rt->rect().height - 10);
    auto* background = CreatePanel(*rt, "Background", UIPlace::At({0, 0.5f}, {0, 0}, {box, box}), kFieldColor);
    background->sprite = Sprite::RoundedRectangle("toggle", 8);
    // The margin scales with the box, so a box of 50 passes 10 to Stretch.
    auto* check = CreatePanel(background->transform(), "Checkmark", UIPlace::Stretch(box * 0.2f), kCheckColor);
    check->sprite = Sprite::RoundedRectangle("check", 4);
    check->raycastTarget = false;
    // The left inset starts the label past the box: 50 + 16 = 66 at the default height.
    Text* text = CreateText(*rt, "Label", std::move(label), 32, Inset(box + 16, 0, 0, 0));
    text->alignment = TextAnchor::MiddleLeft;
    toggle->targetGraphic = Ref<Graphic>(background);
    toggle->graphic = Ref<Graphic>(check);
    // The state is set before joining the group. A new Toggle starts as on, so joining first with
    // isOn false could switch the group's other toggles off for nothing. The graphic is already
    // wired, so the checkmark's alpha follows this call.
    toggle->SetIsOnWithoutNotify(isOn);
    if (group) toggle->SetGroup(group);
    return toggle;
}

Slider* UIFactory::CreateSlider(Transform& parent, std::string name, float minValue, float maxValue, float value,
                                const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {400, 40});
    GameObject& go = rt->gameObject();
    auto* slider = go.AddComponent<Slider>();
    // The handle is as wide as the slider is high, 40 by default, and never narrower than 10.
    const float handleWidth = std::max(10.0f, rt->rect().height);
    // Anchors at a quarter and three quarters of the height make the track half as high as the
    // slider, 20 of the default 40. The fill area below uses the same band, so the fill lies
    // exactly over the track.
    auto* background =
        CreatePanel(*rt, "Background", Place{{0, 0.25f}, {1, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, kTrackColor);
    background->sprite = Sprite::RoundedRectangle("track", 8);
    RectTransform* fillArea = CreateRect(*rt, "Fill Area", Place{{0, 0.25f}, {1, 0.75f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* fill = CreatePanel(*fillArea, "Fill", Place::Stretch(), kButtonColor);
    fill->sprite = Sprite::RoundedRectangle("fill", 8);
    fill->raycastTarget = false;
    // Half a handle is taken off each end, so the handle stays inside the slider at both ends of
    // the range. At 400 by 40 the slide area is 360 wide, and the handle's centre travels from 20
    // to 380.
    RectTransform* slideArea =
        CreateRect(*rt, "Handle Slide Area", Inset(handleWidth * 0.5f, handleWidth * 0.5f, 0, 0));
    // Anchored over the full height with no extra, and handleWidth across, so at the default size
    // the circle is 40 by 40.
    auto* handle = CreateImage(*slideArea, "Handle", Sprite::Circle("handle"),
                               Place{{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {handleWidth, 0}});
    handle->color = kHandleColor;
    slider->fillRect = Ref<RectTransform>(static_cast<RectTransform*>(&fill->transform()));
    slider->handleRect = Ref<RectTransform>(static_cast<RectTransform*>(&handle->transform()));
    slider->targetGraphic = Ref<Graphic>(handle);
    // The range goes in before the value, so that the value is judged against it and not against
    // the default 0..1.
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->SetValueWithoutNotify(value);
    return slider;
}

Dropdown* UIFactory::CreateDropdown(Transform& parent, std::string name, const std::vector<std::string>& options,
                                    const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {400, 70});
    GameObject& go = rt->gameObject();
    auto* image = go.AddComponent<Image>();
    image->sprite = Sprite::RoundedRectangle("field", 10);
    image->color = kFieldColor;
    auto* dropdown = go.AddComponent<Dropdown>();
    dropdown->targetGraphic = Ref<Graphic>(image);

    // The right inset of 60 keeps the caption clear of the arrow, which is 30 wide.
    Text* caption = CreateText(*rt, "Label", "", 32, Inset(20, 60, 0, 0));
    caption->alignment = TextAnchor::MiddleLeft;
    caption->color = kFieldTextColor;
    auto* arrow = CreateImage(*rt, "Arrow", Sprite::Triangle("arrow", SpriteDirection::Down),
                              UIPlace::At({1, 0.5f}, {-15, 0}, {30, 30}));
    arrow->color = kFieldTextColor;
    arrow->raycastTarget = false;

    // A row is a little lower than the field: the default 70 gives 60, and 40 is the minimum.
    const float rowHeight = std::max(40.0f, rt->rect().height - 10);
    // Anchored to the field's bottom edge with the pivot at its own top, so the list hangs
    // downward from 2 below the field. It shows five rows at a time, 300 high with rows of 60.
    auto* templ =
        CreatePanel(*rt, "Template", Place{{0, 0}, {1, 0}, {0.5f, 1}, {0, -2}, {0, rowHeight * 5}}, kListColor);
    auto* scroll = templ->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    RectTransform* viewport = CreateRect(templ->transform(), "Viewport", Place::Stretch());
    viewport->SetPivot({0, 1});
    // Clips the rows that lie outside the list while it scrolls.
    viewport->gameObject().AddComponent<RectMask2D>();
    // Starts one row high. The pivot at the top keeps the first row in place and lets added height
    // extend downward.
    RectTransform* content = CreateRect(*viewport, "Content", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, rowHeight}});
    RectTransform* item =
        CreateRect(*content, "Item", Place{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, rowHeight}});
    auto* itemToggle = item->gameObject().AddComponent<Toggle>();
    auto* itemBackground = CreatePanel(*item, "Item Background", Place::Stretch(), kListColor);
    auto* itemCheck =
        CreateImage(*item, "Item Checkmark", Sprite::Circle("check"), UIPlace::At({0, 0.5f}, {14, 0}, {20, 20}));
    itemCheck->color = kCheckColor;
    itemCheck->raycastTarget = false;
    Text* itemLabel = CreateText(*item, "Item Label", "Option", 30, Inset(50, 10, 0, 0));
    itemLabel->alignment = TextAnchor::MiddleLeft;
    itemLabel->color = kFieldTextColor;
    itemToggle->targetGraphic = Ref<Graphic>(itemBackground);
    itemToggle->graphic = Ref<Graphic>(itemCheck);
    scroll->content = Ref<RectTransform>(content);
    scroll->viewport = Ref<RectTransform>(viewport);
    // The template is a pattern for the list, not something to show. CloneHierarchy copies the
    // active flag too, so a copy made with it also starts inactive.
    templ->gameObject().SetActive(false);

    dropdown->itemTemplate = Ref<RectTransform>(static_cast<RectTransform*>(&templ->transform()));
    dropdown->captionText = Ref<Text>(caption);
    dropdown->itemText = Ref<Text>(itemLabel);
    // The template, caption and item label are wired before the options and the value are set, so
    // the dropdown has its parts when these calls run.
    dropdown->AddOptions(options);
    dropdown->SetValueWithoutNotify(0);
    return dropdown;
}

InputField* UIFactory::CreateInputField(Transform& parent, std::string name, std::string placeholder,
                                        const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {500, 80});
    GameObject& go = rt->gameObject();
    auto* image = go.AddComponent<Image>();
    image->sprite = Sprite::RoundedRectangle("field", 10);
    image->color = kFieldColor;
    auto* field = go.AddComponent<InputField>();
    // The hint and the typed text share the same insets, font size and alignment, so typing starts
    // where the hint stood. At the default width of 500 both are 470 wide.
    Text* hint = CreateText(*rt, "Placeholder", std::move(placeholder), 32, Inset(15, 15, 0, 0));
    hint->alignment = TextAnchor::MiddleLeft;
    hint->fontStyle = FontStyle::Italic;
    hint->color = kPlaceholderColor;
    Text* text = CreateText(*rt, "Text", "", 32, Inset(15, 15, 0, 0));
    text->alignment = TextAnchor::MiddleLeft;
    text->color = kFieldTextColor;
    text->richText = false;  // typed markup shows as typed
    field->targetGraphic = Ref<Graphic>(image);
    field->textComponent = Ref<Text>(text);
    field->placeholder = Ref<Graphic>(hint);
    field->SetTextWithoutNotify("");
    return field;
}

ScrollRect* UIFactory::CreateScrollView(Transform& parent, std::string name, Vector2 contentSize, bool horizontal,
                                        bool vertical, const Place& place) {
    RectTransform* rt = NewRect(parent, std::move(name));
    Apply(*rt, place, {800, 600});
    GameObject& go = rt->gameObject();
    go.AddComponent<Image>()->color = kPanelColor;
    auto* scroll = go.AddComponent<ScrollRect>();
    RectTransform* viewport = CreateRect(*rt, "Viewport", Place::Stretch());
    viewport->SetPivot({0, 1});
    // Content larger than the view is cut off at the viewport's edges.
    viewport->gameObject().AddComponent<RectMask2D>();
    viewport->gameObject().AddComponent<Image>()->color = kClear;
    // Anchored top-left; a vertical-only list spans the viewport's width.
    Place contentPlace = horizontal ? Place{{0, 1}, {0, 1}, {0, 1}, {0, 0}, contentSize}
                                    : Place{{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, contentSize.y}};
    // In the default 800 by 600 view, a contentSize of {1000, 2000} gives content 1000 wide with
    // horizontal set. Without it the width in contentSize is ignored and the content is 800 wide.
    // The height is 2000 either way, and the top-left pivot makes later growth go right and down.
    RectTransform* content = CreateRect(*viewport, "Content", contentPlace);
    scroll->content = Ref<RectTransform>(content);
    scroll->viewport = Ref<RectTransform>(viewport);
    scroll->horizontal = horizontal;
    scroll->vertical = vertical;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    return scroll;
}

}  // namespace engine
