#pragma once
// AssetDelivery: the store's asset delivery service, played locally. A pack is a folder
// assets/packs/<name>/ with a pack.json manifest (AssetPack.h); retrieving it "downloads" it
// at a simulated bandwidth on the main loop, so the game sees the same states and progress a
// store download would go through, repeatably in headless runs.
//
//   auto request = engine::AssetDelivery::RetrieveAssetPack("update_2024");
//   request->Completed.Subscribe([](engine::AssetPackRequest& r) { ... r.GetAllScenePaths() ... });
//
// A request is advanced by an engine routine with no owner; an engine Reset ends it where it
// stands (tests call AssetDelivery::Reset as well to forget downloads and settings).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/delivery/AssetPackRequest.h"

namespace engine {

// How the device is connected, as the service sees it.
enum class DeliveryNetwork { Wifi, Cellular, Offline };

enum class CellularConfirmationResult { Pending, Accepted, Declined };

// The answer to the mobile-data dialog, filled in on a later frame.
struct CellularConfirmation {
    CellularConfirmationResult result = CellularConfirmationResult::Pending;
    bool isDone() const { return result != CellularConfirmationResult::Pending; }
};

class AssetDelivery {
public:
    // One request per pack at a time: asking again while a request for the same pack is
    // unfinished returns that request. A pack downloaded earlier in this run loads without a
    // new download. An invalid name fails (on the next frame) without touching the file system.
    static std::shared_ptr<AssetPackRequest> RetrieveAssetPack(const std::string& packName);
    // Shows the mobile-data dialog. Accepting lets every request waiting for Wi-Fi download over
    // mobile data; declining leaves them waiting.
    static std::shared_ptr<CellularConfirmation> ShowCellularDataConfirmation();
    static bool IsDownloaded(const std::string& packName);
    // Releases a loaded pack: its scene list is no longer handed out. With
    // unloadAllLoadedObjects false, what was already loaded from it (a running scene) stays.
    static void Release(AssetPackRequest& request, bool unloadAllLoadedObjects);
    // Deletes a downloaded pack, so the next retrieval downloads it again.
    static void RemoveAssetPack(const std::string& packName);

    // Settings of the simulated service. Downloads of at least cellularConfirmationBytes over
    // mobile data wait for Wi-Fi until the player agrees (the store's own rule has such a limit).
    static void SetNetwork(DeliveryNetwork network);
    static DeliveryNetwork network();
    static void SetBandwidth(std::int64_t bytesPerSecond);
    static void SetCellularConfirmationBytes(std::int64_t bytes);
    // What the headless dialog answers, one frame after it is shown.
    static void SetConfirmationAnswer(bool accept);
    // Forgets downloads, requests and settings.
    static void Reset();
};

}  // namespace engine

template <>
struct engine::EnumTable<engine::DeliveryNetwork> {
    using N = engine::DeliveryNetwork;
    static constexpr std::pair<N, std::string_view> entries[] = {
        {N::Wifi, "Wifi"}, {N::Cellular, "Cellular"}, {N::Offline, "Offline"}};
};
