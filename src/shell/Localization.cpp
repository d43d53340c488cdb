/*
 * Builds the game's translations from a JSON resource and keeps them in one process-wide cache.
 * Load reads the text, Parse checks and converts it, and OnValidate lines up the word lists before
 * the asset is cached. Install caches a ready-made asset instead, and Unload empties the cache.
 * The current language is held as an id in SelectLanguage, not as an index.
 */
#include "shell/Localization.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/ProcessState.h"
#include "platform/engine/Resources.h"

namespace Pluginss {

namespace {
const bool registered = engine::ProcessState::Register("Localization", &Localization::Unload);
}  // namespace
namespace {

// Loaded with a null asset means that a load was tried and failed.
struct Cache {
    bool loaded = false;
    std::unique_ptr<Localization> asset;
};

// A function-local static is built on first use, whatever order the statics of other source files
// are initialised in.
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Stops at the first value of the wrong type, leaving out partly filled, so callers must discard
// it on false. Missing fields keep their defaults. The where prefix locates the fault, as in
// "Languages[1].WordsList[3].Translate is not a text".
bool ReadLanguage(const nlohmann::json& node, const std::string& where, Localization::LanguageList& out,
                  std::string& error) {
    if (!node.is_object()) {
        error = where + " is not an object";
        return false;
    }
    if (auto id = node.find("id"); id != node.end()) {
        if (!id->is_string()) {
            error = where + ".id is not a text";
            return false;
        }
        out.id = id->get<std::string>();
    }
    // A null flag counts as no flag, whereas a null id is refused as not being a text.
    if (auto flag = node.find("LanguageFlag"); flag != node.end() && !flag->is_null()) {
        if (!flag->is_string()) {
            error = where + ".LanguageFlag is not a file path";
            return false;
        }
        out.LanguageFlag = engine::Sprite::File(flag->get<std::string>());
    }
    auto words = node.find("WordsList");
    // A language without words is accepted; OnValidate later pads its list to the main language's
    // length.
    if (words == node.end()) return true;
    if (!words->is_array()) {
        error = where + ".WordsList is not a list";
        return false;
    }
    for (std::size_t i = 0; i < words->size(); ++i) {
        const auto& w = (*words)[i];
        std::string at = where + ".WordsList[" + std::to_string(i) + "]";
        if (!w.is_object()) {
            error = at + " is not an object";
            return false;
        }
        Localization::KeywordsList keyword;
        for (auto [field, target] : {std::pair{"id", &keyword.id}, std::pair{"Translate", &keyword.Translate}}) {
            auto it = w.find(field);
            if (it == w.end()) continue;
            if (!it->is_string()) {
                error = at + "." + field + " is not a text";
                return false;
            }
            *target = it->get<std::string>();
        }
        out.WordsList.push_back(std::move(keyword));
    }
    return true;
}

}  // namespace

std::string Localization::MainLanguageId() const { return mainLanguage.id.empty() ? "MainLanguage" : mainLanguage.id; }

void Localization::ChangeLanguage(int languageIndex) {
    // The upper bound is inclusive because 0 is the main language and n stands for Languages[n -
    // 1]: with two entries, 2 selects the second and 3 is refused.
    if (languageIndex < 0 || languageIndex > static_cast<int>(Languages.size())) {
        engine::Debug::LogError("Localization: there is no language " + std::to_string(languageIndex));
        return;
    }
    SelectLanguage = languageIndex == 0 ? MainLanguageId() : Languages[static_cast<std::size_t>(languageIndex - 1)].id;
    // Raised after SelectLanguage is set, so listeners that look up the language find the new one.
    OnLanguageChange.Invoke();
}

// Returns the selected language, not necessarily mainLanguage, and null when no id matches. The
// main language is tested first, so it wins over an entry with the same id.
const Localization::LanguageList* Localization::MainLanguage() const {
    if (SelectLanguage == MainLanguageId()) return &mainLanguage;
    for (const auto& language : Languages)
        if (language.id == SelectLanguage) return &language;
    return nullptr;
}

// Words are matched across languages by position. The main list sets the length and its Translate
// texts become the ids everywhere, replacing those read from the file. With 3 main words, a list
// of 5 loses its last 2 and a list of 1 gains 2 untranslated entries.
void Localization::OnValidate() {
    const std::size_t count = mainLanguage.WordsList.size();
    for (auto& language : Languages) language.WordsList.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        const std::string& key = mainLanguage.WordsList[k].Translate;
        mainLanguage.WordsList[k].id = key;
        for (auto& language : Languages) language.WordsList[k].id = key;
    }
}

namespace {
std::optional<Localization> ParseAsset(std::string_view json, std::string& error);
}

std::optional<Localization> Localization::Parse(std::string_view json, std::string& error) {
    // The reader checks each value's type before it takes it; this keeps one it missed from
    // taking the game down.
    try {
        return ParseAsset(json, error);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

namespace {

std::optional<Localization> ParseAsset(std::string_view json, std::string& error) {
    using LanguageList = Localization::LanguageList;
    // With exceptions turned off, a syntax error gives a discarded value, tested next, instead of
    // a throw.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "the file is not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the file is not a JSON object";
        return std::nullopt;
    }
    Localization asset;
    if (auto select = doc.find("SelectLanguage"); select != doc.end()) {
        if (!select->is_string()) {
            error = "SelectLanguage is not a text";
            return std::nullopt;
        }
        asset.SelectLanguage = select->get<std::string>();
    }
    auto main = doc.find("mainLanguage");
    // The one required field, since its words supply the keys for the other languages.
    if (main == doc.end()) {
        error = "mainLanguage is missing";
        return std::nullopt;
    }
    if (!ReadLanguage(*main, "mainLanguage", asset.mainLanguage, error)) return std::nullopt;
    if (auto languages = doc.find("Languages"); languages != doc.end()) {
        if (!languages->is_array()) {
            error = "Languages is not a list";
            return std::nullopt;
        }
        for (std::size_t i = 0; i < languages->size(); ++i) {
            LanguageList language;
            if (!ReadLanguage((*languages)[i], "Languages[" + std::to_string(i) + "]", language, error))
                return std::nullopt;
            asset.Languages.push_back(std::move(language));
        }
    }
    // Has to wait until every language is read, because it resizes and re-keys all their lists.
    asset.OnValidate();
    return asset;
}

}  // namespace

Localization* Localization::Load() {
    Cache& cache = TheCache();
    if (cache.loaded) return cache.asset.get();
    // Set before reading, so a missing or unreadable file is not tried again on every call; Unload
    // allows another attempt.
    cache.loaded = true;
    auto text = engine::Resources::LoadText(ResourceName);
    if (!text) return nullptr;  // each LocalizedObject reports the missing asset itself
    std::string error;
    auto parsed = Parse(*text, error);
    if (!parsed) {
        engine::Debug::LogError("Localization: " + engine::Resources::PathOf(ResourceName) +
                                " cannot be read: " + error);
        return nullptr;
    }
    cache.asset = std::make_unique<Localization>(std::move(*parsed));
    return cache.asset.get();
}

// Replaces and destroys the asset cached before, so pointers obtained earlier from Load become
// invalid.
Localization& Localization::Install(Localization asset) {
    Cache& cache = TheCache();
    cache.loaded = true;
    cache.asset = std::make_unique<Localization>(std::move(asset));
    return *cache.asset;
}

// Destroys the asset as well, so pointers from Load must not be kept across this call; the next
// Load reads the resource again.
void Localization::Unload() { TheCache() = Cache{}; }

}  // namespace Pluginss
