#pragma once
// ContentZoomSlider: zooms a scroll view's content with the slider on the same object, from
// minZoom at the slider's 0 to maxZoom at its 1, as a multiple of the content's scale when the
// component was created.
#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

class ContentZoomSlider : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> targetScrollRect;
    float minZoom = 1;
    float maxZoom = 3;

    void HandleZoom(float value);
    float zoom() const { return currentZoom; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float initialContentWidth = 1;  // the content's local scale x and y at creation
    float initialContentHeight = 1;
    float initialDepth = 1;
    float currentZoom = 1;
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<engine::Slider> slider;
    engine::ListenerToken subscription = 0;
};
