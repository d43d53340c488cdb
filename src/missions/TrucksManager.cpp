/*
 * Paints a livery onto the shared materials, chosen by theme index. The saved truck's theme goes
 * on at start; spawning a trailer then applies the job's theme, to the truck body too, and it
 * stays until the next SetSkin. DestroyTrailer acts on the trailer spawned last.
 */
#include "missions/TrucksManager.h"

#include "core/PrefKeys.h"
#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/render/Material.h"

void TrucksManager::Start() { SetSkin(Pluginss::PrefsStore::GetInt(Pluginss::PrefKeys::CURRENT_TRUCK_KEY, 0)); }

// Job values are not theme indices: Cargo_Container is 5 but takes theme 0, while 0 to 4 move up
// by one. truckThemes has to be kept in this order.
int TrucksManager::GetSkin(MissionsTypes::JOBS jobType) {
    using J = MissionsTypes::JOBS;
    switch (jobType) {
        case J::Electronic_Components:
            return 1;
        case J::Shoes:
            return 2;
        case J::Auto_Parts:
            return 3;
        case J::Fast_Food:
            return 4;
        case J::Engine_Oil:
            return 5;
        case J::Cargo_Container:
            return 0;
        case J::Medical_Equipments:
            return 6;
        case J::Grocery:
            return 7;
    }
    return 0;
}

void TrucksManager::SetSkin(int skin) {
    // Without themes even the fallback to 0 would index past the end; applied keeps its value.
    if (truckThemes.empty()) return;
    if (skin < 0 || static_cast<std::size_t>(skin) >= truckThemes.size()) {
        engine::Debug::LogError(engine::Format("Truck themes: there is no theme {0} ({1} themes); using theme 0", skin,
                                               truckThemes.size()));
        skin = 0;
    }
    const TruckTheme& theme = truckThemes[static_cast<std::size_t>(skin)];
    // Each part is guarded separately, so a missing texture leaves that material as the previous
    // theme set it.
    if (TruckBody && theme.TruckBody) TruckBody->SetMainTexture(theme.TruckBody);
    if (TrailerBody && theme.TrailerBody) TrailerBody->SetMainTexture(theme.TrailerBody);
    if (TrailerFrame && theme.TrailerFrame) TrailerFrame->SetMainTexture(theme.TrailerFrame);
    // Holds the index after the fallback: with 8 themes, SetSkin(9) records 0.
    applied = skin;
}

engine::GameObject* TrucksManager::SpawnTrailer(engine::Vector3 pos, engine::Quaternion rot,
                                                MissionsTypes::JOBS jobType) {
    if (!TrailerPrefab) {
        engine::Debug::LogError("Truck themes: no trailer template to spawn");
        return nullptr;
    }
    engine::GameObject* trailer = TrailerPrefab.Instantiate(pos, rot, nullptr);
    lastTrailer = engine::Ref<engine::GameObject>(trailer);
    SetSkin(GetSkin(jobType));
    return trailer;
}

void TrucksManager::DestroyTrailer(float delay) {
    if (lastTrailer) engine::Destroy(lastTrailer.get(), delay);
}

// SetSkin selects by list position, so these IDs don't affect which livery is applied.
void TrucksManager::AssignIds() {
    for (TruckTheme& theme : truckThemes) theme.ID = engine::EnumDisplayName(theme.TruckType);
}
