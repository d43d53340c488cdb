#pragma once
// InputField: a one-line (or multi-line) text entry. A click focuses it; while focused it takes
// the text the event system is fed (EventSystem::TypeText: the desktop backend's text input, or a
// test) and the Backspace, Return and Escape keys from engine::Input. Return (single line) or a
// click elsewhere ends the edit (onEndEdit); Escape ends it too, restoring the text it had when
// the edit began. Text is appended at the end (no caret movement).
//
// characterLimit counts characters (UTF-8 code points), 0 = no limit; text set from code is cut
// to it too. contentType filters what can be typed. Invalid UTF-8 and control characters are
// dropped. The text component shows the text (dots for Password), the placeholder is enabled
// while the text is empty.
#include <string>
#include <string_view>

#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;
    void RemapReferences(const CloneMap& map) override;

    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password };
    enum class LineType { SingleLine, MultiLineNewline };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    EventList<std::string> onValueChanged;
    EventList<std::string> onEndEdit;

    const std::string& text() const { return value; }
    // Filtered and cut to characterLimit; onValueChanged when it changes.
    void SetText(std::string_view newText);
    void SetTextWithoutNotify(std::string_view newText);

    bool isFocused() const;
    void ActivateInputField();
    // Ends the edit: onEndEdit with the final text.
    void DeactivateInputField();
    // Feeding (the event system calls these for the focused field).
    void AppendText(std::string_view typed);
    void Backspace();
    void Submit();  // Return: a newline when multi-line, else the end of the edit
    void Cancel();  // Escape

    void OnPointerClick(PointerEventData& eventData) override;

    // Number of characters (code points) of UTF-8 text.
    static int CharacterCount(std::string_view utf8);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;
    void EndEdit(bool cancelled);
    bool Accepts(char32_t c, std::string_view current) const;
    void Apply(std::string next, bool notify);
    void RefreshLabel();
    std::string value;
    std::string originalText;
    bool editing = false;
};

}  // namespace engine
