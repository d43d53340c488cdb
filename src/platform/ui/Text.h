#pragma once
// Text: a label. `text` may carry rich-text markup (RichText.h) when richText is set; Parsed()
// gives the plain text and its styled runs, cached until text or richText changes, so a renderer
// that calls it every frame parses only after a change.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIClone.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ICloneable {
public:
    Component* CloneTo(GameObject& target) const override;

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Shrink the font (down to resizeTextMinSize) until the text fits; the renderer applies it.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // Plain text and runs (a single default run for a non-rich label).
    const RichText::Parsed& Parsed() const;
    // The text as the player reads it, markup removed.
    const std::string& PlainText() const { return Parsed().plain; }

private:
    mutable RichText::Parsed cache;
    mutable std::string cachedSource;
    mutable bool cachedRich = false;
    mutable bool cacheValid = false;
};

}  // namespace engine
