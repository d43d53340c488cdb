/*
 * Maps currencies to the keys of their saved balances and looks up components on named children.
 * The typed getters go through the GetChildComponent template, which calls FindChild, so a missing
 * child is reported in one place and comes back as null.
 */
#include "core/ExtensionsManager.h"

#include "core/PrefKeysManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pluginss {

std::string ExtensionsManager::GetAssetKey(Assets asset) {
    switch (asset) {
        case Assets::Coins:
            return PrefKeysManager::ASSET_COINS_KEY;
        case Assets::Points:
            return PrefKeysManager::ASSET_POINTS_KEY;
        case Assets::Bundles:
            return PrefKeysManager::ASSET_BUNDLES_KEY;
        case Assets::Boxes:
            return PrefKeysManager::ASSET_BOXES_KEY;
        case Assets::Diamonds:
            return PrefKeysManager::ASSET_DIAMONDS_KEY;
        // Not the same entry as PrefKeys::MONEY_KEY, whose text differs.
        case Assets::Money:
            return PrefKeysManager::ASSET_MONEY_KEY;
        case Assets::XP:
            return PrefKeysManager::ASSET_XP_KEY;
    }
    // Reached only by a number cast to Assets, since each named currency returns above. A new
    // currency needs its own case, or it ends up here.
    return {};
}

engine::Transform* ExtensionsManager::FindChild(engine::Transform& transform, std::string_view objectname) {
    engine::Transform* child = transform.Find(objectname);
    if (!child)
        engine::Debug::LogError("no child \"" + std::string(objectname) + "\" under \"" + transform.gameObject().name +
                                "\"");
    return child;
}

// A child that exists but lacks the component gets no log line from this class.
engine::Text* ExtensionsManager::GetText(engine::Transform& transform, std::string_view objectname) {
    return GetChildComponent<engine::Text>(transform, objectname);
}

engine::Image* ExtensionsManager::GetImage(engine::Transform& transform, std::string_view objectname) {
    return GetChildComponent<engine::Image>(transform, objectname);
}

engine::Button* ExtensionsManager::GetButton(engine::Transform& transform, std::string_view objectname) {
    return GetChildComponent<engine::Button>(transform, objectname);
}

}  // namespace Pluginss
