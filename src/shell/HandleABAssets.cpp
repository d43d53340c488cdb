/*
 * Requests one pack on creation and keeps that request; the download routine makes its own and
 * polls it once a frame until it is done.
 */
#include "shell/HandleABAssets.h"

#include "platform/delivery/AssetDelivery.h"

void HandleABAssets::Awake() { startRequest = engine::AssetDelivery::RetrieveAssetPack(PackName); }

engine::Routine HandleABAssets::DownloadAssetBundle(std::string assetBundleName) {
    auto request = engine::AssetDelivery::RetrieveAssetPack(assetBundleName);
    while (!request->isDone()) {
        if (request->status() == engine::AssetDeliveryStatus::WaitingForWifi) {
            engine::AssetDelivery::ShowCellularDataConfirmation();
            // Waiting for the status to change keeps the dialog from being asked for again every
            // frame.
            co_await engine::WaitUntil(
                [&request] { return request->status() != engine::AssetDeliveryStatus::WaitingForWifi; });
        } else {
            co_await engine::NextFrame();
        }
    }
}
