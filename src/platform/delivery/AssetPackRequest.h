#pragma once
// AssetPackRequest: one request for a pack, as the store's asset delivery service hands it out.
//
// States: Pending (asked, nothing checked yet) → WaitingForWifi (a large download over mobile
// data waits for Wi-Fi or the player's consent) → Downloading (downloadProgress rises) → Loaded,
// or Failed from any of them. Loaded and Failed are terminal; Completed fires exactly once, on
// the main loop, on entering either of them — never inside RetrieveAssetPack itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/delivery/AssetPack.h"
#include "platform/engine/EnumNames.h"
#include "platform/engine/Signal.h"

namespace engine {

enum class AssetDeliveryStatus { Pending, WaitingForWifi, Downloading, Loaded, Failed };

enum class AssetDeliveryError {
    NoError,
    InvalidPackName,
    PackUnavailable,
    InvalidManifest,
    NetworkUnavailable,
    Cancelled
};

class AssetPackRequest {
public:
    explicit AssetPackRequest(std::string packName) : name(std::move(packName)) {}

    const std::string& packName() const { return name; }
    AssetDeliveryStatus status() const { return state; }
    AssetDeliveryError error() const { return failure; }
    // Why the request failed, for the log; empty unless Failed.
    const std::string& errorText() const { return failureText; }
    bool isDone() const { return state == AssetDeliveryStatus::Loaded || state == AssetDeliveryStatus::Failed; }
    // 0..1 of the download; 1 once Loaded.
    float downloadProgress() const { return progress; }
    std::int64_t bytesDownloaded() const { return downloaded; }
    std::int64_t totalBytes() const { return manifest ? manifest->sizeBytes : 0; }

    // The scene paths of the loaded pack, in the pack's order; empty unless Loaded and not
    // released yet.
    std::vector<std::string> GetAllScenePaths() const;
    bool released() const { return isReleased; }

    // Raised once when the request becomes Loaded or Failed.
    Signal<AssetPackRequest&> Completed;

    // Cancels a request that has not finished; it fails with Cancelled.
    void AttemptCancel();

private:
    friend class AssetDelivery;
    friend class AssetDeliveryDriver;
    void Fail(AssetDeliveryError code, std::string text);
    void Finish(AssetDeliveryStatus terminal);

    std::string name;
    AssetDeliveryStatus state = AssetDeliveryStatus::Pending;
    AssetDeliveryError failure = AssetDeliveryError::NoError;
    std::string failureText;
    std::optional<AssetPack> manifest;
    std::int64_t downloaded = 0;
    float progress = 0;
    bool isReleased = false;
    bool cancelRequested = false;
};

}  // namespace engine

template <>
struct engine::EnumTable<engine::AssetDeliveryStatus> {
    using S = engine::AssetDeliveryStatus;
    static constexpr std::pair<S, std::string_view> entries[] = {{S::Pending, "Pending"},
                                                                 {S::WaitingForWifi, "WaitingForWifi"},
                                                                 {S::Downloading, "Downloading"},
                                                                 {S::Loaded, "Loaded"},
                                                                 {S::Failed, "Failed"}};
};

template <>
struct engine::EnumTable<engine::AssetDeliveryError> {
    using E = engine::AssetDeliveryError;
    static constexpr std::pair<E, std::string_view> entries[] = {{E::NoError, "NoError"},
                                                                 {E::InvalidPackName, "InvalidPackName"},
                                                                 {E::PackUnavailable, "PackUnavailable"},
                                                                 {E::InvalidManifest, "InvalidManifest"},
                                                                 {E::NetworkUnavailable, "NetworkUnavailable"},
                                                                 {E::Cancelled, "Cancelled"}};
};
