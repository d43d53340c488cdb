#pragma once
// Menu: the main menu's own component. It sets the menu's frame rate and keeps the screen awake,
// controls the garage banner and starts a free drive, from the build or, by default, from the
// downloadable scene pack "update_2024" (whose first scene is the driving scene).
#include <memory>
#include <string>

#include "platform/delivery/AssetPackRequest.h"
#include "platform/engine/Component.h"

class Menu : public engine::Component {
public:
    // True loads the driving scene from the build; false from the scene pack.
    bool TestingOnMobile = false;

    static inline const std::string DrivingScenePack = "update_2024";

    // Free drive: -1 under "currentJob", then the driving scene.
    void LoadLevel();
    // The driving scene for the job the job screens stored (the argument is not used).
    void LoadLevel(int jobIndex);
    // Asks the delivery service for the pack and, once it is loaded, loads its first scene at
    // once. A pack that fails or holds no scene is logged and the menu stays.
    void LoadFromAssetBundle(const std::string& assetBundleName, int jobIndex);
    void ShowBannerInGarage();
    void HideBannerInGarage();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void LoadDrivingScene();
    engine::Routine WaitForPack(std::shared_ptr<engine::AssetPackRequest> request);
};
