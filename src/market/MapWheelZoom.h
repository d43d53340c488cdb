#pragma once
// MapWheelZoom: the mouse wheel over the map moves the zoom slider, and the map point under the
// pointer stays under it. Sits on the object the pointer hits (the scroll view's viewport), so
// the wheel zooms and a drag still pans through the scroll view.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"

class MapWheelZoom : public engine::Component, public engine::IScrollHandler {
public:
    engine::Ref<engine::Slider> zoomSlider;
    engine::Ref<engine::ScrollRect> scroll;
    float stepPerNotch = 0.1f;  // of the slider's range

    void OnScroll(engine::PointerEventData& eventData, engine::Vector2 scrollDelta) override;
    // Zooms to the slider value `value`, keeping the screen point `anchor` over the same map point.
    void ZoomAbout(float value, engine::Vector2 anchor);
};
