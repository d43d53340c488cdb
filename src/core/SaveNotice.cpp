#include "core/SaveNotice.h"

#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIFactory.h"

namespace Pluginss {

namespace {

// Takes the line down once the store has caught up (a later save found room), so it never
// tells the player about a loss that did not happen.
class SaveNoticeWatch : public engine::Component {
protected:
    void Update() override {
        if (!PrefsStore::HasUnsavedChanges()) gameObject().SetActive(false);
    }
};

}  // namespace

std::string SaveNotice::Show(engine::GameObject* screen) {
    std::string message = PrefsStore::UnsavedMessage();
    if (message.empty()) return message;
    engine::Debug::LogError(message);
    if (!screen) return message;
    engine::Transform* existing = screen->transform().Find(ObjectName);
    engine::Text* label = existing ? existing->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!label) {
        label = engine::UIFactory::CreateText(screen->transform(), ObjectName, "", 40,
                                              engine::UIPlace::At({0.5f, 0}, {0, 60}, {1600, 80}));
        label->gameObject().AddComponent<SaveNoticeWatch>();
    }
    label->text = message;
    label->color = {1.0f, 0.35f, 0.3f, 1};
    label->gameObject().SetActive(true);
    return message;
}

}  // namespace Pluginss
