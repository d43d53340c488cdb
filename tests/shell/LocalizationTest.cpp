/*
 * Checks how the text asset picks a language and writes labels and input fields, first with assets
 * built in memory, then with files read from a temporary folder, and last with the shipped
 * content. Install or Load puts one asset in shared static state; a LocalizedObject looks its id
 * up there when it is enabled, and ChangeLanguage rewrites the enabled labels. Languages are
 * matched to the main language by position in the word list, so assets built in memory need
 * OnValidate to fill in the ids. The end covers letter case and the news headlines.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/Resources.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/Localization.h"
#include "shell/LocalizedObject.h"
#include "shell/TextCase.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"

using Pluginss::Localization;
using Pluginss::LocalizedObject;

namespace {

// Every entry starts with the same placeholder id, so a test that later finds "play" or "garage"
// there knows that OnValidate wrote it.
Localization::LanguageList Language(std::string id, std::vector<std::string> words) {
    Localization::LanguageList language;
    language.id = std::move(id);
    for (auto& w : words) language.WordsList.push_back({"Word", std::move(w)});
    return language;
}

// English "play", "garage"; French "jouer", "garage": the example of the game's own docs.
Localization EnglishAndFrench() {
    Localization asset;
    asset.mainLanguage = Language("English", {"play", "garage"});
    asset.Languages.push_back(Language("French", {"jouer", "garage"}));
    asset.SelectLanguage = "English";
    // Gives the French entries their ids from the main language's words by position, so "jouer" at
    // index 0 is found under "play".
    asset.OnValidate();
    return asset;
}

class LocalizationTest : public shelltest::ShellScene {
protected:
    engine::Text* Label(const std::string& id, bool capitalWord = false, bool capitalFirst = true,
                        const std::string& sceneText = "scene text") {
        engine::GameObject* go = CreateUI("Label-" + id);
        // Stays inactive until the id and flags are set, because the lookup runs on enable and
        // would otherwise miss them.
        go->SetActive(false);
        auto* text = go->AddComponent<engine::Text>();
        text->text = sceneText;
        auto* localized = go->AddComponent<LocalizedObject>();
        localized->id = id;
        localized->CapitalWord = capitalWord;
        localized->CapitalFirstLetter = capitalFirst;
        go->SetActive(true);
        return text;
    }
};

TEST_F(LocalizationTest, KeywordsFollowTheMainLanguageAndLabelsFollowEveryChange) {
    Localization& asset = Localization::Install(EnglishAndFrench());
    EXPECT_EQ(asset.Languages[0].WordsList[0].id, "play");
    EXPECT_EQ(asset.Languages[0].WordsList[1].id, "garage");

    engine::Text* play = Label("play");
    EXPECT_EQ(play->text, "Play");
    // Index 0 is the main language and index n is Languages[n - 1], so 1 selects French.
    asset.ChangeLanguage(1);
    EXPECT_EQ(asset.SelectLanguage, "French");
    EXPECT_EQ(play->text, "Jouer");
    asset.ChangeLanguage(0);
    EXPECT_EQ(play->text, "Play");

    struct Case {
        std::string id;
        bool word, first;
        std::string shown;
    } cases[] = {{"play", true, true, "PLAY"},
                 {"play", true, false, "PLAY"},
                 {"play", false, false, "play"},
                 {"garagee", false, true, "Wrong ID"},
                 {"", false, true, "scene text"}};
    // CapitalWord wins over CapitalFirstLetter, an id found in no list shows "Wrong ID", and an
    // empty id leaves the scene's own text.
    for (const auto& c : cases) EXPECT_EQ(Label(c.id, c.word, c.first)->text, c.shown) << c.id << c.word << c.first;
}

TEST_F(LocalizationTest, EditingBringsEveryLanguageToTheMainLanguagesLength) {
    Localization asset;
    asset.mainLanguage = Language("English", {"play", "garage", "quit"});
    asset.Languages.push_back(Language("French", {"jouer"}));
    asset.Languages.push_back(Language("German", {"spielen", "garage", "ende", "extra"}));
    // French grows from one word to three with empty translations, and German drops its fourth
    // entry "extra".
    asset.OnValidate();
    for (const auto& language : asset.Languages) {
        ASSERT_EQ(language.WordsList.size(), 3u) << language.id;
        EXPECT_EQ(language.WordsList[2].id, "quit");
    }
    EXPECT_EQ(asset.Languages[0].WordsList[2].Translate, "") << "appended keywords are untranslated";
}

TEST_F(LocalizationTest, ADisabledLabelCatchesUpWhenEnabledAgain) {
    Localization& asset = Localization::Install(EnglishAndFrench());
    engine::Text* play = Label("play");
    play->gameObject().SetActive(false);
    asset.ChangeLanguage(1);
    // A disabled label is skipped by the change; it reads the current language again at its next
    // enable.
    EXPECT_EQ(play->text, "Play");
    play->gameObject().SetActive(true);
    EXPECT_EQ(play->text, "Jouer");
}

TEST_F(LocalizationTest, EmptyMainIdSelectsMainLanguageAndAnUnknownSelectionLeavesTexts) {
    Localization asset = EnglishAndFrench();
    asset.mainLanguage.id = "";
    Localization& installed = Localization::Install(asset);
    // A main language with no id is selected under the fixed name "MainLanguage", so the selection
    // still has a name to match.
    installed.ChangeLanguage(0);
    EXPECT_EQ(installed.SelectLanguage, "MainLanguage");
    ASSERT_NE(installed.MainLanguage(), nullptr);
    EXPECT_EQ(installed.MainLanguage(), &installed.mainLanguage);

    installed.SelectLanguage = "Klingon";
    // MainLanguage() resolves the current selection and returns null when no language has that
    // name; a label enabled then keeps its text.
    EXPECT_EQ(installed.MainLanguage(), nullptr);
    EXPECT_EQ(Label("play")->text, "scene text");
    installed.ChangeLanguage(5);  // no such language: logged, nothing changes
    EXPECT_EQ(installed.SelectLanguage, "Klingon");
    EXPECT_TRUE(log->ContainsSubstring("there is no language 5"));
}

TEST_F(LocalizationTest, InputFieldsAreWrittenTooAndAnObjectWithNeitherIsLeftAlone) {
    Localization::Install(EnglishAndFrench());
    engine::GameObject* go = CreateUI("Field");
    go->SetActive(false);
    auto* field = go->AddComponent<engine::InputField>();
    go->AddComponent<LocalizedObject>()->id = "garage";
    go->SetActive(true);
    EXPECT_EQ(field->text(), "Garage");

    engine::GameObject* bare = CreateUI("Bare");
    bare->SetActive(false);
    bare->AddComponent<LocalizedObject>()->id = "play";
    bare->SetActive(true);  // nothing to write into: no crash, no log
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 0);
}

class LocalizationFileTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        // The assets directory is static and outlives the test, so the old one is kept here and
        // put back in TearDown.
        previousAssets = engine::Resources::AssetsDirectory();
    }
    void TearDown() override {
        engine::Resources::SetAssetsDirectory(previousAssets);
        LocalizationTest::TearDown();
    }
    // A null content means no file at all. The temporary stream closes at the end of its
    // statement, so the text is on disk before Unload makes the next lookup read the folder again.
    void UseAsset(const std::string* content) {
        engine::Resources::SetAssetsDirectory(dir.path);
        std::filesystem::remove(std::filesystem::path(dir.path) / "Localization.json");
        if (content) std::ofstream(std::filesystem::path(dir.path) / "Localization.json") << *content;
        Localization::Unload();
    }
    testsupport::TempDir dir;
    std::string previousAssets;
};

TEST_F(LocalizationFileTest, AMissingOrBrokenAssetIsReportedAndTextsStayAsTheSceneGaveThem) {
    // Each text breaks a different rule. The last two are valid JSON with the wrong type in one
    // place: a number as a translation, and an object where the list of languages belongs.
    const std::string broken[] = {
        "{ \"mainLanguage\": ",              // not JSON
        "[1, 2]",                            // not an object
        R"({"SelectLanguage": "English"})",  // no main language
        R"({"mainLanguage": {"id": "English", "WordsList": [{"Translate": 5}]}})",
        R"({"mainLanguage": {"id": "English"}, "Languages": {"id": "French"}})",
    };
    for (const auto& text : broken) {
        UseAsset(&text);
        log->Clear();
        EXPECT_EQ(Label("play")->text, "scene text") << text;
        EXPECT_TRUE(log->Contains("No Localization Component Found in Resources Folder")) << text;
        EXPECT_TRUE(log->ContainsSubstring("Localization.json cannot be read")) << text;
    }
    UseAsset(nullptr);
    log->Clear();
    EXPECT_EQ(Label("play")->text, "scene text");
    EXPECT_TRUE(log->Contains("No Localization Component Found in Resources Folder"));
}

TEST_F(LocalizationFileTest, AnAssetOnFileLoadsOnceAndKeepsTheSelectionForTheRun) {
    const std::string text = R"({"SelectLanguage": "French",
        "mainLanguage": {"id": "English", "WordsList": [{"id": "x", "Translate": "play"}]},
        "Languages": [{"id": "French", "WordsList": [{"Translate": "jouer"}]}]})";
    UseAsset(&text);
    // The French entry has no id in the file and the main entry has "x"; both are found under
    // "play" once loading has taken the ids from the main words.
    EXPECT_EQ(Label("play")->text, "Jouer") << "the file's selection and keyword ids from the main language";
    Localization::Load()->ChangeLanguage(0);
    EXPECT_EQ(Label("play")->text, "Play") << "the loaded asset is shared, so the change lasts";
}

// The shipped asset: English first, and every other language translates every menu text.
TEST(LocalizationContentTest, ShippedAssetTranslatesEveryKeywordInEveryLanguage) {
    auto text = engine::Resources::LoadText("Localization");
    ASSERT_TRUE(text) << "assets/Localization.json";
    auto doc = nlohmann::json::parse(*text);
    EXPECT_EQ(doc["mainLanguage"]["id"], "English");
    const auto& main = doc["mainLanguage"]["WordsList"];
    ASSERT_GT(main.size(), 20u);
    ASSERT_GE(doc["Languages"].size(), 1u);
    std::set<std::string> keys;
    // The main language's text serves as the keyword, so a repeated text would make two entries
    // share one id; insert reports that with second == false.
    for (const auto& w : main) EXPECT_TRUE(keys.insert(w["Translate"].get<std::string>()).second) << w;
    for (const auto& language : doc["Languages"]) {
        ASSERT_EQ(language["WordsList"].size(), main.size()) << language["id"];
        for (std::size_t k = 0; k < main.size(); ++k)
            EXPECT_FALSE(language["WordsList"][k]["Translate"].get<std::string>().empty())
                << language["id"] << " " << main[k];
    }
    std::string error;
    EXPECT_TRUE(Localization::Parse(*text, error)) << error;
}

TEST(TextCaseTest, UpperCasesUtf8LettersAndCapitalisesTheFirstCharacter) {
    using Pluginss::TextCase;
    // The stray-byte strings are split because a hex escape takes every hex digit that follows, so
    // "\xffab" would be read as one escape. The "ß" stays as it is in upper case.
    struct Case {
        const char* in;
        const char* upper;
        const char* first;
    } cases[] = {{"play", "PLAY", "Play"},
                 {"élevé", "ÉLEVÉ", "Élevé"},
                 {"conducción libre", "CONDUCCIÓN LIBRE", "Conducción libre"},
                 {"straße", "STRAßE", "Straße"},
                 {"", "", ""},
                 {"fps 60", "FPS 60", "Fps 60"},
                 {"\xff"
                  "ab",
                  "\xff"
                  "AB",
                  "\xff"
                  "ab"}};  // a stray byte counts as one character
    for (const auto& c : cases) {
        EXPECT_EQ(TextCase::ToUpper(c.in), c.upper) << c.in;
        EXPECT_EQ(TextCase::CapitalFirst(c.in), c.first) << c.in;
    }
    EXPECT_EQ(TextCase::Blanks("Timber_to_Erstonia"), "Timber to Erstonia");
}

}  // namespace

namespace {

TEST(NewsContentTest, ShippedHeadlinesHaveNoEmptyLine) {
    auto text = engine::Resources::LoadText("news_headlines");
    ASSERT_TRUE(text);
    std::size_t begin = 0, lines = 0;
    // The <= makes a newline at the end count as an empty last line. With "a\n" the second pass
    // has begin and end both at 2, and the check fails; with "a" begin is already 2, past the size
    // of 1.
    while (begin <= text->size()) {
        std::size_t end = text->find('\n', begin);
        if (end == std::string::npos) end = text->size();
        EXPECT_GT(end, begin) << "an empty line would show as an empty headline (line " << lines << ")";
        // When no carriage return follows, find gives npos, the largest value, so the comparison
        // is false.
        EXPECT_EQ(text->find('\r', begin) < end, false) << "line " << lines;
        ++lines;
        begin = end + 1;
    }
    EXPECT_GE(lines, 5u);
}

}  // namespace
