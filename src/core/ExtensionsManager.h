#pragma once
// Small helpers the ledger and the screens share: the balance key of a currency, lock flags,
// and typed lookups of a named child.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/AssetsManagers.h"
#include "platform/engine/EnumNames.h"

namespace engine {
class Transform;
class Text;
class Image;
class Button;
}  // namespace engine

namespace Pluginss {

enum class ObjectLocks : int32_t { Locked = 0, Unlocked = 1 };

class ExtensionsManager {
public:
    // The balance key of a currency; the empty text for a value outside Assets.
    static std::string GetAssetKey(Assets asset);
    static bool IsLocked(ObjectLocks objectLock) { return objectLock == ObjectLocks::Locked; }
    static void SetLock(ObjectLocks& lock, bool value) { lock = value ? ObjectLocks::Locked : ObjectLocks::Unlocked; }

    // The component T of the child named `objectname` (a "/"-separated path of names). The child
    // must exist: a missing one is logged as an error and yields null.
    static engine::Text* GetText(engine::Transform& transform, std::string_view objectname);
    static engine::Image* GetImage(engine::Transform& transform, std::string_view objectname);
    static engine::Button* GetButton(engine::Transform& transform, std::string_view objectname);
    template <class T>
    static T* GetChildComponent(engine::Transform& transform, std::string_view objectname);
    static engine::Transform* FindChild(engine::Transform& transform, std::string_view objectname);
};

}  // namespace Pluginss

template <>
struct engine::EnumTable<Pluginss::ObjectLocks> {
    using L = Pluginss::ObjectLocks;
    static constexpr std::pair<L, std::string_view> entries[] = {{L::Locked, "Locked"}, {L::Unlocked, "Unlocked"}};
};

#include "platform/engine/GameObject.h"

namespace Pluginss {
template <class T>
T* ExtensionsManager::GetChildComponent(engine::Transform& transform, std::string_view objectname) {
    engine::Transform* child = FindChild(transform, objectname);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}
}  // namespace Pluginss
