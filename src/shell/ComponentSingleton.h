#pragma once
// ComponentSingleton<T>: the base of a component type of which one instance lives for the whole
// run. The first instance registers itself when created and is kept through scene loads; a copy
// that arrives with a later scene destroys its own object. Instance() finds the registered one,
// else an active one in the loaded scenes, else creates an object named after the type.
//
//   class MusicPlayer : public ComponentSingleton<MusicPlayer> { ... };
//   MusicPlayer::Instance()->SetMusic(true);
//
// A derived class that overrides Awake must call ComponentSingleton<T>::Awake() first and stop
// when it returns with the object doomed (isRegisteredInstance() false).
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/TypeName.h"

namespace Pluginss {

template <class T>
class ComponentSingleton : public engine::Component {
public:
    static inline engine::Ref<T> instance;

    static T* Instance() { return engine::FindOrCreateInstance(instance, ShortTypeName()); }
    bool isRegisteredInstance() const { return instance.get() == static_cast<const T*>(this); }

protected:
    void Awake() override { engine::RegisterSingleInstance(instance, static_cast<T*>(this)); }

private:
    // "Pluginss::MusicPlayer" → "MusicPlayer": the object is named after the type alone.
    static std::string ShortTypeName() {
        std::string full = engine::DemangledName(typeid(T));
        auto colons = full.rfind("::");
        return colons == std::string::npos ? full : full.substr(colons + 2);
    }
};

}  // namespace Pluginss
