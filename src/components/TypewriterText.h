#pragma once
// TypewriterText: types its label's text out one character (code point) at a time, `delay`
// seconds apart, from the moment it starts; `audioClip` ticks on the 1st, 3rd, 5th ... character
// at the main camera. OnComplete runs after the last character (at once for an empty text).
//
// A label whose text is changed while it types is overwritten by the typing: to type a new text,
// add a fresh TypewriterText (Start runs once per component).
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

class TypewriterText : public engine::Component {
public:
    float delay = 0.01f;
    std::shared_ptr<engine::AudioClip> audioClip;
    engine::EventList<> OnComplete;

    const std::string& fullText() const { return strs; }
    bool typing() const { return running; }

protected:
    void Start() override;

private:
    engine::Routine Type();
    engine::Ref<engine::Text> uiText;
    std::string strs, finalStr;
    bool running = false;
};
