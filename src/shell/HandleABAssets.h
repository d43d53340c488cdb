#pragma once
// HandleABAssets: starts the download of the scene pack "sceneassetbundle" when it is created,
// so it is on the device by the time it is needed. DownloadAssetBundle is the full download with
// the mobile-data dialog, for a scene that wants to wait for a pack.
#include <memory>
#include <string>

#include "platform/delivery/AssetPackRequest.h"
#include "platform/engine/Component.h"

class HandleABAssets : public engine::Component {
public:
    static inline const std::string PackName = "sceneassetbundle";

    // Waits for the pack; while the request waits for Wi-Fi it shows the mobile-data dialog and
    // waits until the request stops waiting.
    engine::Routine DownloadAssetBundle(std::string assetBundleName);
    const std::shared_ptr<engine::AssetPackRequest>& request() const { return startRequest; }

protected:
    void Awake() override;

private:
    std::shared_ptr<engine::AssetPackRequest> startRequest;
};
