#include "platform/delivery/AssetPackRequest.h"

namespace engine {

std::vector<std::string> AssetPackRequest::GetAllScenePaths() const {
    if (state != AssetDeliveryStatus::Loaded || isReleased || !manifest) return {};
    return manifest->scenePaths;
}

void AssetPackRequest::AttemptCancel() {
    if (!isDone()) cancelRequested = true;
}

void AssetPackRequest::Fail(AssetDeliveryError code, std::string text) {
    failure = code;
    failureText = std::move(text);
    Finish(AssetDeliveryStatus::Failed);
}

void AssetPackRequest::Finish(AssetDeliveryStatus terminal) {
    if (isDone()) return;
    state = terminal;
    if (terminal == AssetDeliveryStatus::Loaded) progress = 1.0f;
    Completed.Invoke(*this);
}

}  // namespace engine
