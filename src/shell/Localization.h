#pragma once
// Localization: the translation data asset, read from the resource "Localization"
// (assets/Localization.json):
//
//   { "SelectLanguage": "English",
//     "mainLanguage": { "id": "English", "WordsList": [ { "Translate": "free drive" }, ... ] },
//     "Languages": [ { "id": "French", "WordsList": [ { "Translate": "conduite libre" }, ... ] } ] }
//
// Keywords follow the main language: position k of every language translates position k of the
// main language, and every keyword's id is the main language's text at that position
// (OnValidate, run when the asset is loaded, restores that from the word order). The asset is
// loaded once per run and then shared, so the selected language lasts for the run and a new run
// starts with the file's SelectLanguage; nothing is stored in the preference store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/EventList.h"
#include "platform/ui/Sprite.h"

namespace Pluginss {

class Localization {
public:
    struct KeywordsList {
        std::string id = "Word";
        std::string Translate;
    };
    struct LanguageList {
        std::string id = "Language";
        engine::Sprite LanguageFlag;
        std::vector<KeywordsList> WordsList;
    };

    // Raised after every language change; every enabled LocalizedObject listens.
    static inline engine::EventList<> OnLanguageChange;

    std::string SelectLanguage = "MainLanguage";
    LanguageList mainLanguage;
    std::vector<LanguageList> Languages;

    // mainLanguage.id, or "MainLanguage" when that is empty.
    std::string MainLanguageId() const;
    // 0 selects the main language, k >= 1 selects Languages[k - 1]; then OnLanguageChange.
    // An index naming no language is logged and changes nothing.
    void ChangeLanguage(int languageIndex);
    // The selected language (despite the name): null when SelectLanguage names none.
    const LanguageList* MainLanguage() const;
    // The editor step: every further language gets the main language's length (missing keywords
    // appended, extra ones dropped) and every keyword id becomes the main text at its position.
    void OnValidate();

    // The shared asset, loaded on first use; null when the resource is missing or does not
    // parse (logged once, with the reason).
    static Localization* Load();
    // Replaces the shared asset (tests, tools); Unload forgets it so the next Load reads again.
    static Localization& Install(Localization asset);
    static void Unload();
    static std::optional<Localization> Parse(std::string_view json, std::string& error);

    static inline const std::string ResourceName = "Localization";
};

}  // namespace Pluginss
