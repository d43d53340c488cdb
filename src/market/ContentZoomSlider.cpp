/*
 * Turns slider changes into a scale on the scroll view's content. Awake records the content's
 * scale, subscribes HandleZoom and runs it once, so the content fits the slider's position from
 * the start. Zooms multiply the recorded scale, not the current one, so they do not compound.
 */
#include "market/ContentZoomSlider.h"

#include <algorithm>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

void ContentZoomSlider::Awake() {
    slider = engine::Ref<engine::Slider>(GetComponent<engine::Slider>());
    if (!targetScrollRect) {
        engine::Debug::LogError("Target ScrollRect is not assigned.");
        return;
    }
    contentRect = targetScrollRect->content;
    if (contentRect) {
        const engine::Vector3 scale = contentRect->localScale();
        initialContentWidth = scale.x;
        initialContentHeight = scale.y;
        initialDepth = scale.z;
    }
    if (!slider) return;
    subscription = slider->onValueChanged.AddListener([this](float value) { HandleZoom(value); });
    HandleZoom(slider->value());
}

void ContentZoomSlider::HandleZoom(float value) {
    if (!contentRect) return;
    // With zooms 1 to 3, a value of 0.5 gives 1 + 0.5 * 2 = 2. Values outside 0 to 1 stop at the
    // ends.
    currentZoom = minZoom + std::clamp(value, 0.0f, 1.0f) * (maxZoom - minZoom);
    // Depth keeps its scale: a flat zero would make the content's transform singular, and every
    // pointer hit test on the map inverts it.
    contentRect->SetLocalScale({initialContentWidth * currentZoom, initialContentHeight * currentZoom, initialDepth});
}

void ContentZoomSlider::OnDestroy() {
    if (slider && subscription) slider->onValueChanged.RemoveListener(subscription);
}
