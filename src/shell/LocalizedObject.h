#pragma once
// LocalizedObject: shows the translation of keyword `id` in the text label or input field on its
// object, in the selected language, and follows every language change while it is enabled.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/Localization.h"

namespace Pluginss {

class LocalizedObject : public engine::Component {
public:
    std::string id;
    bool CapitalWord = false;
    bool CapitalFirstLetter = true;

    Localization* localization() const { return Localization::Load(); }
    bool IsError() const { return localization() == nullptr; }
    engine::Text* GetText() const { return GetComponent<engine::Text>(); }
    engine::InputField* GetInput() const { return GetComponent<engine::InputField>(); }

    // Re-reads the translation. The last write wins: CapitalWord over CapitalFirstLetter.
    void sync();
    void SetText(const std::string& value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ListenerToken listener = 0;
};

}  // namespace Pluginss
