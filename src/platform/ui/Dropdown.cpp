/*
 * Holds a list of options with one chosen index and opens a temporary list to pick from. Show()
 * copies the template, then copies the item inside that copy once per option, and adds a blocker
 * under the root canvas; a row click goes through OnSelectItem to Set and then Hide, a blocker
 * click straight to Hide. The refs to list and blocker are the open state: Show() sets them last
 * and Hide() resets them. Changes made through the methods here refresh the caption, but code that
 * edits `options` directly must call RefreshShownValue itself.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIClone.h"

namespace engine {

namespace {

// Mirrors a rect's vertical layout inside its parent: what hung below an edge now stands above it.
void FlipVertical(RectTransform& rt) {
    // A rect anchored at y 0 with pivot 1 and offset -2 hangs below its parent's bottom edge; it
    // comes out anchored at y 1 with pivot 0 and offset 2, standing above the top edge.
    Vector2 min = rt.anchorMin(), max = rt.anchorMax(), pivot = rt.pivot(), ap = rt.anchoredPosition();
    rt.SetAnchors({min.x, 1 - max.y}, {max.x, 1 - min.y});
    rt.SetPivot({pivot.x, 1 - pivot.y});
    rt.SetAnchoredPosition({ap.x, -ap.y});
}

}  // namespace

// The references copied here still point at the source's objects until RemapReferences runs.
// Listeners and the open list are not copied, so a clone starts closed.
Component* Dropdown::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<Dropdown>();
    CopySelectableTo(*c);
    c->itemTemplate = itemTemplate;
    c->captionText = captionText;
    c->captionImage = captionImage;
    c->itemText = itemText;
    c->itemImage = itemImage;
    c->options = options;
    c->sortingOrderOnTop = sortingOrderOnTop;
    c->chosen = chosen;
    return c;
}

void Dropdown::RemapReferences(const CloneMap& map) {
    RemapSelectable(map);
    itemTemplate = map.Remap(itemTemplate);
    captionText = map.Remap(captionText);
    captionImage = map.Remap(captionImage);
    itemText = map.Remap(itemText);
    itemImage = map.Remap(itemImage);
}

int Dropdown::value() const {
    if (options.empty()) return -1;
    // Clamped on reading as well, since `options` is public and can shrink without a call to Set:
    // a stored 4 with three options left reads as 2.
    return std::clamp(chosen, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::Set(int index, bool notify) {
    // Read before `chosen` changes, so that the event fires only on a real change. With three
    // options SetValue(7) stores 2, and is silent if 2 was already chosen.
    int old = value();
    chosen = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
    if (notify && value() != old) onValueChanged.Invoke(value());
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    // Filling an empty dropdown moves value() from -1 to 0 without raising onValueChanged.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& data) {
    options.insert(options.end(), data.begin(), data.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    chosen = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    int v = value();
    const OptionData* data = v >= 0 ? &options[static_cast<std::size_t>(v)] : nullptr;
    if (captionText) captionText->text = data ? data->text : std::string();
    if (captionImage) {
        captionImage->sprite = data ? data->image : Sprite{};
        // Without a sprite the image is switched off rather than drawn empty.
        captionImage->SetEnabled(static_cast<bool>(captionImage->sprite));
    }
}

bool Dropdown::IsExpanded() const { return static_cast<bool>(list); }
GameObject* Dropdown::ListObject() const { return list.get(); }

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || !itemTemplate) return;
    Canvas* own = Canvas::FindFor(transform());
    Canvas* root = own ? own->rootCanvas() : nullptr;
    auto* templateToggle = itemTemplate->gameObject().GetComponentInChildren<Toggle>(true);
    // The Toggle may not sit on the template itself: its object is copied once per row beside
    // itself, which would copy the whole list.
    if (!root || !templateToggle || &templateToggle->gameObject() == &itemTemplate->gameObject()) {
        Debug::LogError(
            "The dropdown template is not valid. The template must have a child GameObject with a Toggle component "
            "serving as the item.");
        return;
    }

    // The list: a copy of the template next to it, drawn over every other canvas.
    CloneMap listMap;
    GameObject* listGo = CloneHierarchy(itemTemplate->gameObject(), itemTemplate->parent(), &listMap);
    listGo->name = "Dropdown List";
    listGo->SetActive(true);
    auto* listCanvas = listGo->AddComponent<Canvas>();
    listCanvas->overrideSorting = true;
    listCanvas->sortingOrder = sortingOrderOnTop;

    // References are carried over in two steps: listMap leads from the template to the list's
    // copy, and each rowMap from there to that row's copy.
    Toggle* itemToggle = listMap.Remap(templateToggle);
    GameObject& itemGo = itemToggle->gameObject();
    auto* itemRect = dynamic_cast<RectTransform*>(&itemGo.transform());
    auto* contentRect = dynamic_cast<RectTransform*>(itemGo.transform().parent());
    Text* rowTextInList = itemText ? listMap.Remap(itemText.get()) : nullptr;
    Image* rowImageInList = itemImage ? listMap.Remap(itemImage.get()) : nullptr;

    // One row per option, copied from the list's item, stacked down from the content's top.
    rows.clear();
    float rowHeight = itemRect ? itemRect->rect().height : 0;
    // The row and blocker handlers hold this Ref and test it before use, so they do nothing once
    // the dropdown is gone.
    Ref<Dropdown> self(this);
    for (std::size_t i = 0; i < options.size(); ++i) {
        CloneMap rowMap;
        GameObject* row = CloneHierarchy(itemGo, itemGo.transform().parent(), &rowMap);
        row->name = "Item " + std::to_string(i) + ": " + options[i].text;
        if (Text* t = rowTextInList ? rowMap.Remap(rowTextInList) : nullptr) t->text = options[i].text;
        if (Image* im = rowImageInList ? rowMap.Remap(rowImageInList) : nullptr) {
            im->sprite = options[i].image;
            im->SetEnabled(static_cast<bool>(options[i].image));
        }
        Toggle* toggle = rowMap.Remap(itemToggle);
        // Set before the listener is added and without notifying, so marking the chosen row does
        // not select it.
        toggle->SetIsOnWithoutNotify(static_cast<int>(i) == value());
        int index = static_cast<int>(i);
        // The new toggle state is ignored: clicking the row already chosen turns it off, yet still
        // selects it and closes the list.
        toggle->onValueChanged.AddListener([self, index](bool) {
            if (self) self->OnSelectItem(index);
        });
        if (auto* rt = dynamic_cast<RectTransform*>(&row->transform())) {
            Vector2 min = rt->anchorMin(), max = rt->anchorMax();
            // With both vertical anchors at the top, sizeDelta.y is the row's height and the
            // offset counts from the content's top edge.
            rt->SetAnchors({min.x, 1}, {max.x, 1});
            rt->SetSizeDelta({rt->sizeDelta().x, rowHeight});
            float pivotY = rt->pivot().y;
            // For row 2 with height 30 and pivot 0.5 this gives -60 - 15 = -75, which puts the
            // row's top edge at -60.
            rt->SetAnchoredPosition(
                {rt->anchoredPosition().x, -rowHeight * static_cast<float>(i) - rowHeight * (1 - pivotY)});
        }
        row->SetActive(true);
        rows.emplace_back(toggle);
    }
    // The item was only the pattern for the rows; left active it would show as an extra one.
    itemGo.SetActive(false);

    // Content as tall as the rows; a short list shrinks to fit.
    if (contentRect) {
        float contentHeight = rowHeight * static_cast<float>(options.size());
        float viewHeight = 0;
        if (auto* view = dynamic_cast<RectTransform*>(contentRect->parent())) viewHeight = view->rect().height;
        contentRect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, contentHeight);
        contentRect->SetAnchoredPosition({contentRect->anchoredPosition().x, 0});
        // Three rows of 30 in a view of 150 leave 60 over, which is taken off the list's height.
        // With more rows than fit, `extra` is negative and the list keeps its size.
        float extra = viewHeight - contentHeight;
        auto* listRect = dynamic_cast<RectTransform*>(&listGo->transform());
        if (extra > 0 && listRect) listRect->SetSizeDelta({listRect->sizeDelta().x, listRect->sizeDelta().y - extra});
    }
    // A list that would run off the bottom of the screen opens upwards instead.
    if (auto* listRect = dynamic_cast<RectTransform*>(&listGo->transform())) {
        // Measured after the shrinking above, so a short list that now fits is not flipped.
        Rect onScreen = EventSystem::ScreenRectOf(*listRect);
        if (onScreen.y < 0) FlipVertical(*listRect);
    }

    // Behind the list, a clear full-screen blocker: a click outside the list closes it.
    GameObject* blockerGo = root->gameObject().scene().CreateGameObject<RectTransform>("Blocker", &root->transform());
    static_cast<RectTransform&>(blockerGo->transform()).Stretch();
    auto* blockerCanvas = blockerGo->AddComponent<Canvas>();
    blockerCanvas->overrideSorting = true;
    // One below the list, so rows get their clicks first while canvases with lower orders are
    // covered.
    blockerCanvas->sortingOrder = sortingOrderOnTop - 1;
    auto* blockerImage = blockerGo->AddComponent<Image>();
    blockerImage->color = Color::clear();
    auto* blockerButton = blockerGo->AddComponent<Button>();
    blockerButton->transition = Selectable::Transition::None;
    blockerButton->onClick.AddListener([self] {
        if (self) self->Hide();
    });

    list = Ref<GameObject>(listGo);
    blocker = Ref<GameObject>(blockerGo);
}

void Dropdown::OnSelectItem(int index) {
    // Listeners run while the list is still open; Hide() follows whether or not the value changed.
    Set(index, true);
    Hide();
}

void Dropdown::Hide() {
    // Deactivated now, so nothing in it takes another event this frame; freed at the frame's end.
    if (GameObject* l = list.get()) {
        l->SetActive(false);
        Destroy(l);
    }
    if (GameObject* b = blocker.get()) {
        b->SetActive(false);
        Destroy(b);
    }
    list.Reset();
    blocker.Reset();
    rows.clear();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    // The blocker hangs under the root canvas and the list beside the template, so neither is sure
    // to vanish with this component.
    Hide();
    Selectable::OnDisable();
}

}  // namespace engine
