#pragma once
// TrucksManager: the liveries of the free-roam truck and its mission trailer, and the spawning
// of that trailer. A livery (TruckTheme) is three textures, for the truck body, the trailer body
// and the trailer frame; applying one swaps the main texture of three shared materials, so the
// truck on display and every trailer using them change at once. Headless runs have no textures:
// a theme without them changes nothing on screen and still counts as applied.
//
// An index outside the themes (a damaged saved index) is logged and falls back to theme 0.
#include <memory>
#include <string>
#include <vector>

#include "missions/MissionsManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Material;
class Texture;
}  // namespace engine

class TrucksManager : public engine::Component {
public:
    struct TruckTheme {
        std::string ID = "TruckID";
        MissionsTypes::JOBS TruckType = MissionsTypes::JOBS::Cargo_Container;
        std::shared_ptr<engine::Texture> TruckBody;
        std::shared_ptr<engine::Texture> TrailerBody;
        std::shared_ptr<engine::Texture> TrailerFrame;
    };

    // ---- settings ----
    engine::Prefab TrailerPrefab;
    std::shared_ptr<engine::Material> TruckBody, TrailerBody, TrailerFrame;
    std::vector<TruckTheme> truckThemes;

    void SetSkin(int skin);
    static int GetSkin(MissionsTypes::JOBS jobType);
    engine::GameObject* SpawnTrailer(engine::Vector3 pos, engine::Quaternion rot, MissionsTypes::JOBS jobType);
    void DestroyTrailer(float delay);
    void AssignIds();

    engine::GameObject* LastTrailer() const { return lastTrailer.get(); }
    // The theme applied last (-1 before any).
    int AppliedSkin() const { return applied; }

protected:
    void Start() override;

private:
    engine::Ref<engine::GameObject> lastTrailer;
    int applied = -1;
};
