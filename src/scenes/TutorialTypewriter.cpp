#include "scenes/TutorialTypewriter.h"

#include "components/TypewriterText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "scenes/MenuTutorials.h"
#include "shell/Localization.h"

namespace {

// The localized label's new text would otherwise be overwritten by the rest of the old typing.
class StopTypingOnLanguageChange : public engine::Component {
protected:
    void OnEnable() override {
        token = Pluginss::Localization::OnLanguageChange.AddListener([this] {
            if (auto* typing = GetComponent<TypewriterText>(); typing && typing->typing()) typing->StopAllRoutines();
        });
    }
    void OnDisable() override { Pluginss::Localization::OnLanguageChange.RemoveListener(token); }

private:
    engine::ListenerToken token = 0;
};

}  // namespace

void ShowTypedLine(engine::Text& label, const std::string& line) {
    ShowLine(label, line);
    engine::GameObject& go = label.gameObject();
    if (auto* earlier = go.GetComponent<TypewriterText>()) {
        earlier->StopAllRoutines();  // at once: the new one reads the label at its start
        engine::Destroy(earlier);
    }
    go.AddComponent<TypewriterText>();
    if (!go.GetComponent<StopTypingOnLanguageChange>()) go.AddComponent<StopTypingOnLanguageChange>();
}
