/*
 * Keeps the text of an entry field and makes its label and placeholder follow it. Text set from
 * code and typed runs go through Filtered, which asks Accepts about each character, and reach the
 * stored value through Apply, which also refreshes the label and raises onValueChanged if asked
 * to. The editing flag gates typing, Backspace and Submit. ActivateInputField sets it and saves
 * the text that Cancel brings back, while EndEdit clears it and raises onEndEdit.
 */
#include "platform/ui/InputField.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Utf8.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {

using utf8::Decode;
using utf8::Encode;
using utf8::kInvalid;

bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Pops bytes from the end up to and including the first that is not a UTF-8 continuation byte
// (10xxxxxx). For "é" (C3 A9) it pops A9, goes on, pops C3 and stops.
void RemoveLastCharacter(std::string& s) {
    while (!s.empty()) {
        unsigned char b = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((b & 0xC0) != 0x80) break;  // stop after the lead byte
    }
}

}  // namespace

// The edit state stays behind, so a clone made during an edit is not focused. Both references
// still name the source's objects until RemapReferences passes them through the clone map.
Component* InputField::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<InputField>();
    CopySelectableTo(*c);
    c->textComponent = textComponent;
    c->placeholder = placeholder;
    c->characterLimit = characterLimit;
    c->contentType = contentType;
    c->lineType = lineType;
    c->readOnly = readOnly;
    c->value = value;
    return c;
}

void InputField::RemapReferences(const CloneMap& map) {
    RemapSelectable(map);
    textComponent = map.Remap(textComponent);
    placeholder = map.Remap(placeholder);
}

int InputField::CharacterCount(std::string_view utf8) {
    int n = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        Decode(utf8, i);
        ++n;
    }
    return n;
}

// `current` is the text the character would follow; the sign, decimal point and blank rules depend
// on it.
bool InputField::Accepts(char32_t c, std::string_view current) const {
    if (c == kInvalid || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
        return c == '\n' && lineType == LineType::MultiLineNewline && contentType == ContentType::Standard;
    }
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            return IsAsciiDigit(c) || (c == '-' && current.empty());
        // "-1.5.2" becomes "-1.52": the second point is dropped because the text already holds
        // one.
        case ContentType::DecimalNumber:
            return IsAsciiDigit(c) || (c == '-' && current.empty()) ||
                   (c == '.' && current.find('.') == std::string_view::npos);
        case ContentType::Alphanumeric:
            return IsAsciiDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // Letters of any script, blanks between words, apostrophes and hyphens.
            if (c == ' ') return !current.empty() && current.back() != ' ';
            return c >= 0x80 || IsAsciiLetter(c) || c == '\'' || c == '-';
    }
    return false;
}

// An unchanged text still refreshes the label but raises no event. Otherwise value and label are
// both updated before listeners run, so they see the new state.
void InputField::Apply(std::string next, bool notify) {
    if (next == value) {
        RefreshLabel();
        return;
    }
    value = std::move(next);
    RefreshLabel();
    if (notify) onValueChanged.Invoke(value);
}

void InputField::RefreshLabel() {
    if (textComponent) {
        // One asterisk per code point, not per byte: "né" is three bytes but shows two.
        if (contentType == ContentType::Password)
            textComponent->text.assign(static_cast<std::size_t>(CharacterCount(value)), '*');
        else
            textComponent->text = value;
    }
    if (placeholder) placeholder->SetEnabled(value.empty());
}

namespace {
// The filtered form of `input` appended to `base`, within the character limit.
template <class AcceptFn>
std::string Filtered(std::string base, std::string_view input, int limit, AcceptFn&& accepts, bool capitaliseWords) {
    int count = InputField::CharacterCount(base);
    for (std::size_t i = 0; i < input.size();) {
        char32_t c = Decode(input, i);
        // Rejected characters are skipped before the limit is tested, so they use none of it:
        // "1a2b3" with limit 3 gives "123" in an integer field.
        if (!accepts(c, base)) continue;
        if (limit > 0 && count >= limit) break;
        if (capitaliseWords && c >= 'a' && c <= 'z' && (base.empty() || base.back() == ' ')) c = c - 'a' + 'A';
        Encode(c, base);
        ++count;
    }
    return base;
}
}  // namespace

// Filtering starts from an empty base, so the new text replaces the old one and the position rules
// apply from its first character.
void InputField::SetText(std::string_view newText) {
    auto accepts = [this](char32_t c, std::string_view cur) { return Accepts(c, cur); };
    Apply(Filtered({}, newText, characterLimit, accepts, false), true);
}

void InputField::SetTextWithoutNotify(std::string_view newText) {
    auto accepts = [this](char32_t c, std::string_view cur) { return Accepts(c, cur); };
    Apply(Filtered({}, newText, characterLimit, accepts, false), false);
}

bool InputField::isFocused() const { return editing; }

void InputField::ActivateInputField() {
    // Returning early during an edit keeps originalText as it was when that edit began.
    if (editing || !isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::Current().SetSelectedGameObject(&gameObject());
    editing = true;
    originalText = value;
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool cancelled) {
    if (!editing) return;
    // Cleared before any event, so a listener that ends the edit again returns at once and
    // onEndEdit is raised once per edit.
    editing = false;
    if (cancelled) Apply(originalText, true);
    // The event system's selection may still name this object; without focus it takes no text.
    onEndEdit.Invoke(value);
}

void InputField::AppendText(std::string_view typed) {
    if (!editing || readOnly) return;
    auto accepts = [this](char32_t c, std::string_view cur) { return Accepts(c, cur); };
    // Control characters act as their keys; the runs between them are filtered and appended.
    std::size_t runStart = 0;
    // The loop runs one step past the last byte to flush the final run. Typing "ab\bc" into an
    // empty standard field applies "ab", removes the "b", then applies "c", leaving "ac".
    for (std::size_t i = 0; i <= typed.size(); ++i) {
        bool end = i == typed.size();
        char c = end ? '\0' : typed[i];
        // Comparing single bytes cannot split a character, since bytes of multi-byte UTF-8
        // sequences are all 0x80 or above.
        if (!end && c != '\b' && c != '\n' && c != '\r') continue;
        std::string_view run = typed.substr(runStart, i - runStart);
        if (!run.empty()) Apply(Filtered(value, run, characterLimit, accepts, contentType == ContentType::Name), true);
        runStart = i + 1;
        if (end) break;
        if (c == '\b')
            Backspace();
        else
            Submit();
        if (!editing) return;  // the edit ended on Return: the rest is not typed anywhere
    }
}

void InputField::Backspace() {
    if (!editing || readOnly || value.empty()) return;
    std::string next = value;
    RemoveLastCharacter(next);
    Apply(std::move(next), true);
}

void InputField::Submit() {
    if (!editing) return;
    // The newline goes through the same filter and limit as typed text. A read-only field takes no
    // newline, so Return ends its edit.
    if (lineType == LineType::MultiLineNewline && !readOnly) {
        auto accepts = [this](char32_t c, std::string_view cur) { return Accepts(c, cur); };
        Apply(Filtered(value, "\n", characterLimit, accepts, false), true);
        return;
    }
    EndEdit(false);
}

void InputField::Cancel() { EndEdit(true); }

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    // CloneTo copies the value without touching the label, so it is brought up to date here.
    RefreshLabel();
}

void InputField::OnDisable() {
    // Disabling a field in mid-edit keeps the typed text and still raises onEndEdit.
    EndEdit(false);
    Selectable::OnDisable();
}

}  // namespace engine
