/*
 * Keeps the text on its object in step with the selected language. OnEnable subscribes sync to the
 * language event and runs it once; each later event runs it again until OnDisable unsubscribes.
 */
#include "shell/LocalizedObject.h"

#include "platform/engine/Debug.h"
#include "shell/TextCase.h"

namespace Pluginss {

void LocalizedObject::OnEnable() {
    engine::Ref<LocalizedObject> self(this);
    listener = Localization::OnLanguageChange.AddListener([self] {
        if (self) self->sync();
    });
    // Changes raised while the object was disabled never reached it, so the text is refreshed on
    // every enable.
    sync();
}

void LocalizedObject::OnDisable() {
    Localization::OnLanguageChange.RemoveListener(listener);
    listener = 0;
}

void LocalizedObject::sync() {
    Localization* asset = localization();
    if (!asset) {
        engine::Debug::LogError("No Localization Component Found in Resources Folder");
        return;
    }
    if (id.empty()) return;
    const Localization::LanguageList* language = asset->MainLanguage();
    if (!language) return;  // SelectLanguage names no language: the text stays as it is
    const Localization::KeywordsList* found = nullptr;
    for (const auto& keyword : language->WordsList)
        if (keyword.id == id) {
            found = &keyword;
            break;
        }
    if (!found) {
        SetText("Wrong ID");
        return;
    }
    // The plain translation goes in first, so it stands when neither capital flag is set; each set
    // flag then overwrites it.
    SetText(found->Translate);
    if (CapitalFirstLetter) SetText(TextCase::CapitalFirst(found->Translate));
    if (CapitalWord) SetText(TextCase::ToUpper(found->Translate));
}

void LocalizedObject::SetText(const std::string& value) {
    if (auto* label = GetText()) label->text = value;
    if (auto* input = GetInput()) input->SetText(value);
}

}  // namespace Pluginss
