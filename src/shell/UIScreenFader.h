#pragma once
// UIScreenFader: fades a panel in and out through the opacity of its first child. Opacity is
// kept on a 0..100 scale; each frame covers a fixed share (Speed × frame time) of the distance
// left, so a fade slows towards its end and is cut off at 99 (in) or 1 (out).
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"

namespace Pluginss {

class UIScreenFader : public engine::Component {
public:
    bool FadeInOnStart = false;
    // Activates the faded object while fading in and deactivates it when a fade-out ends.
    bool disableAndEnableAfterFade = false;
    float Speed = 2;
    engine::EventList<> OnStartEvent;
    engine::EventList<> fadeOutEvent;
    engine::EventList<> fadeInEvent;
    engine::EventList<> StartFadeOutEvent;
    engine::EventList<> StartFadeInEvent;

    // Only below full opacity: StartFadeInEvent, then fading in.
    void FadeIn();
    // Only above zero opacity: StartFadeOutEvent, then fading out.
    void FadeOut();
    // The first child on or off at once, without fading.
    void Show();
    void Hide();
    // Finds the first child's canvas group again (adding one when it has none).
    void ReInitlize();

    float alphaValue() const { return alpha; }
    bool isFadingIn() const { return fadeIn; }
    bool isFadingOut() const { return fadOut; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void FadeInStep();
    void FadeOutStep();
    float alpha = 0;
    bool fadeIn = false;
    bool fadOut = false;
    engine::Ref<engine::CanvasGroup> screen;
};

}  // namespace Pluginss
