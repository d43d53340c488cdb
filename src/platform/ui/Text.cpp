/*
 * Copies a label's settings to a clone and turns its text into plain text with runs. The parse
 * result lives in mutable members, so a const label can refill it.
 */
#include "platform/ui/Text.h"

#include "platform/engine/GameObject.h"

namespace engine {

Component* Text::CloneTo(GameObject& target) const {
    auto* c = target.AddComponent<Text>();
    CopyGraphicTo(*c);
    c->text = text;
    c->fontSize = fontSize;
    c->fontStyle = fontStyle;
    c->alignment = alignment;
    c->richText = richText;
    c->lineSpacing = lineSpacing;
    c->horizontalOverflow = horizontalOverflow;
    c->verticalOverflow = verticalOverflow;
    c->resizeTextForBestFit = resizeTextForBestFit;
    c->resizeTextMinSize = resizeTextMinSize;
    c->resizeTextMaxSize = resizeTextMaxSize;
    return c;
}

// The reference points at the cache itself, so its contents change on the first call after an
// edit.
const RichText::Parsed& Text::Parsed() const {
    if (cacheValid && cachedRich == richText && cachedSource == text) return cache;
    if (richText) {
        RichText::Parse(text, cache);
    } else {
        cache.plain = text;
        cache.runs.clear();
        // "Hello" gives the single run {0, 5}; an empty label has no runs.
        if (!text.empty()) cache.runs.push_back({0, text.size()});
    }
    cachedSource = text;
    cachedRich = richText;
    cacheValid = true;
    return cache;
}

}  // namespace engine
