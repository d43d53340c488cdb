#pragma once
// Dropdown: a caption showing the chosen option, and a list of the options that opens on a click.
//
// Scene shape (UIFactory::CreateDropdown builds it):
//   Dropdown (Image, Dropdown)
//     Label          Text   <- captionText
//     Template       inactive; the list's look, cloned by Show():
//       Viewport     RectMask2D
//         Content
//           Item     Toggle (any object with a Toggle; its parent holds the rows)
//             Item Label  Text   <- itemText
//   itemImage / captionImage are optional images for options with a sprite.
//
// Show() clones the template (CloneHierarchy, so components that can be cloned come along,
// including ones the game added to the template's item), makes one row per option from the
// cloned item, lays them out downwards and puts the list, with a full-screen blocker behind it,
// over every other canvas (opening upwards when it would run off the bottom of the screen).
// Clicking a row selects that option (onValueChanged when it changes)
// and closes the list; clicking the blocker closes it without a change. Hide() closes it.
#include <string>
#include <vector>

#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

class GameObject;

class Dropdown : public Selectable, public IPointerClickHandler, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override;

    struct OptionData {
        std::string text;
        Sprite image;
        bool operator==(const OptionData&) const = default;
    };

    Ref<RectTransform> itemTemplate;  // the inactive "Template" object
    Ref<Text> captionText;
    Ref<Image> captionImage;
    Ref<Text> itemText;    // inside the template's item
    Ref<Image> itemImage;  // inside the template's item
    std::vector<OptionData> options;
    EventList<int> onValueChanged;
    int sortingOrderOnTop = 30000;  // the open list's canvas order (the blocker sits one below)

    // The chosen index; -1 when there are no options.
    int value() const;
    // Clamped to the options; updates the caption.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& data);
    void ClearOptions();
    // Shows the chosen option's text (and sprite) in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const;
    // While open: the list object and its rows, in option order (for tests and tutorials).
    GameObject* ListObject() const;
    const std::vector<Ref<Toggle>>& ItemToggles() const { return rows; }

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnSelectItem(int index);
    void Set(int index, bool notify);
    int chosen = 0;
    Ref<GameObject> list;
    Ref<GameObject> blocker;
    std::vector<Ref<Toggle>> rows;
};

}  // namespace engine
