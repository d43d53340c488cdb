/*
 * Moves one opacity value step by step and copies it to the canvas group of the first child.
 * FadeIn and FadeOut raise their start event and set one flag while clearing the other; Update
 * then does the stepping. OnEnable looks up the canvas group, and without one no fade starts.
 */
#include "shell/UIScreenFader.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"

namespace Pluginss {

void UIScreenFader::OnEnable() { ReInitlize(); }

void UIScreenFader::ReInitlize() {
    if (transform().childCount() == 0) {
        screen.Reset();
        return;
    }
    engine::GameObject& first = transform().GetChild(0)->gameObject();
    auto* group = first.GetComponent<engine::CanvasGroup>();
    if (!group) group = first.AddComponent<engine::CanvasGroup>();
    screen = group;
}

void UIScreenFader::Start() {
    // Needs the panel that OnEnable has already looked up.
    if (FadeInOnStart && alpha < 100 && screen) {
        StartFadeInEvent.Invoke();
        fadeIn = true;
        fadOut = false;
    }
    OnStartEvent.Invoke();
}

void UIScreenFader::FadeIn() {
    if (!screen || alpha >= 100) return;
    StartFadeInEvent.Invoke();
    fadeIn = true;
    fadOut = false;
}

void UIScreenFader::FadeOut() {
    if (!screen || alpha <= 0) return;
    StartFadeOutEvent.Invoke();
    fadeIn = false;
    fadOut = true;
}

void UIScreenFader::Show() {
    if (screen) screen->gameObject().SetActive(true);
}

void UIScreenFader::Hide() {
    if (screen) screen->gameObject().SetActive(false);
}

void UIScreenFader::Update() {
    if (!screen) return;
    if (fadeIn && alpha < 100) FadeInStep();
    if (fadOut && alpha > 0) FadeOutStep();
}

void UIScreenFader::FadeInStep() {
    if (alpha >= 99) {
        fadeIn = false;
        alpha = 100;
        fadeInEvent.Invoke();
    } else {
        // With Speed 2 and a frame of 0.1 s the share is 0.2, so opacity goes from 0 to 20 and
        // then to 36. Clamp01 stops a long frame from overshooting.
        alpha += (100 - alpha) * engine::Mathf::Clamp01(Speed * engine::Time::deltaTime());
    }
    if (!screen) return;  // a listener may have destroyed the panel
    // Repeated on every step, so a panel switched off by Hide during the fade comes back on.
    if (disableAndEnableAfterFade) screen->gameObject().SetActive(true);
    screen->alpha = alpha / 100;
}

void UIScreenFader::FadeOutStep() {
    if (alpha <= 1) {
        fadOut = false;
        alpha = 0;
        fadeOutEvent.Invoke();
        if (screen && disableAndEnableAfterFade) screen->gameObject().SetActive(false);
    } else {
        alpha += (0 - alpha) * engine::Mathf::Clamp01(Speed * engine::Time::deltaTime());
    }
    if (screen) screen->alpha = alpha / 100;
}

}  // namespace Pluginss
