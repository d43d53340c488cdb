/*
 * Plays a label's text back step by step. Start moves the text into strs and clears the label; the
 * routine then grows finalStr from strs and shows it after each step. Without a label strs is
 * empty, so the loop is skipped and OnComplete still runs.
 */
#include "components/TypewriterText.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Utf8.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

void TypewriterText::Start() {
    uiText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
    if (!uiText) engine::Debug::LogError("TypewriterText on " + gameObject().name + ": no text label; nothing to type");
    strs = uiText ? uiText->text : std::string();
    if (uiText) uiText->text.clear();
    StartRoutine(Type());
}

engine::Routine TypewriterText::Type() {
    running = true;
    int count = 0;
    for (std::size_t i = 0; i < strs.size();) {
        const std::size_t from = i;
        // Decode moves i past one code point, so its bytes are appended together and a multi-byte
        // character is never shown half finished.
        engine::utf8::Decode(strs, i);
        finalStr.append(strs, from, i - from);
        if (++count % 2 == 1 && audioClip) {
            engine::Camera* camera = engine::Camera::main();
            engine::AudioSource::PlayClipAtPoint(audioClip,
                                                 camera ? camera->transform().position() : transform().position());
        }
        if (uiText) uiText->text = finalStr;
        co_await engine::Wait(delay);
    }
    running = false;
    OnComplete.Invoke();
}
