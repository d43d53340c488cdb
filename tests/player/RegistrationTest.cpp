/*
 * Checks player names from the rules for a valid name up to the registration screen that applies
 * them and the store that keeps them. The rule tests call the checks directly. The screen tests
 * build the widgets in Launch, type into a field, then compare labels, event counts and saved
 * preferences. Preferences outlive a Launch, so a name saved earlier makes the next launch that of
 * a registered player. The last test works without a scene and watches the callbacks of the
 * registration class alone.
 */
#include <gtest/gtest.h>

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIFactory.h"
#include "player/NameRules.h"
#include "player/RegistrationManager.h"
#include "player/RegistrationUI.h"
#include "support/HeadlessScene.h"

using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

namespace {

struct NameCase {
    // Becomes part of the test's name, so it may hold only letters and digits, unlike the name
    // under test.
    const char* label;
    std::string name;
    NameRules::Problem problem;
};

class NameRulesTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRulesTest, ChecksLengthBlanksAndCharacters) {
    EXPECT_EQ(NameRules::Check(GetParam().name), GetParam().problem) << GetParam().name;
}

using P = NameRules::Problem;
// Several cases fix which problem wins. Blanks count towards the length, so two blanks and a
// letter pass, and three blanks are Blank where an empty name is TooShort. Two emoji make four
// UTF-16 units, enough to get past the minimum and fail on their characters. The broken case ends
// in a lead byte with no continuation byte. Twenty characters are the longest name accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRulesTest,
    ::testing::Values(NameCase{"TwoLetters", "Al", P::TooShort}, NameCase{"ThreeLetters", "Ada", P::None},
                      NameCase{"Empty", "", P::TooShort}, NameCase{"TwoBlanksAndALetter", "  x", P::None},
                      NameCase{"OnlyBlanks", "   ", P::Blank}, NameCase{"Accented", "Zoë Ñúñez", P::None},
                      NameCase{"Cyrillic", "Дмитрий", P::None}, NameCase{"Greek", "Νίκος", P::None},
                      NameCase{"TwentyCharacters", std::string(20, 'a'), P::None},
                      NameCase{"TwentyOneCharacters", std::string(21, 'a'), P::TooLong},
                      NameCase{"AThousandCharacters", std::string(1000, 'w'), P::TooLong},
                      NameCase{"Emoji", "\xF0\x9F\x9A\x9A\xF0\x9F\x9A\x9B", P::UnsupportedCharacter},
                      NameCase{"EmojiAfterLetters", "Max \xF0\x9F\x98\x80", P::UnsupportedCharacter},
                      NameCase{"Tab", "Max\tPower", P::ControlCharacter},
                      NameCase{"NewLine", "Max\nPower", P::ControlCharacter},
                      NameCase{"Markup", "<b>Max</b>", P::UnsupportedCharacter},
                      NameCase{"BrokenUtf8", "Max\xC3", P::UnsupportedCharacter},
                      NameCase{"Cjk", "\xE5\xA4\xA7\xE5\x8D\xA1\xE8\xBD\xA6", P::UnsupportedCharacter}),
    [](const ::testing::TestParamInfo<NameCase>& c) { return std::string(c.param.label); });

TEST(NameRulesTest, LengthCountsUtf16UnitsAndCaseFoldsTheNameScripts) {
    // Neither bytes nor visible characters are counted: this name has four bytes and three units,
    // while the emoji below is one character of four bytes that takes two units, a surrogate pair.
    EXPECT_EQ(NameRules::Utf16Length("Zoë"), 3);
    EXPECT_EQ(NameRules::Utf16Length("\xF0\x9F\x9A\x9A"), 2);
    EXPECT_EQ(NameRules::ToLower("ÉLODIE Дима ΣΟΦΙΑ Łukasz"), "élodie дима σοφια łukasz");
    EXPECT_TRUE(NameRules::EqualsIgnoringCase("Driver", "dRIVER"));
    EXPECT_EQ(NameRules::Trim("  Driver  "), "Driver");
    // The bytes C2 A0 are a no-break space, which Trim must remove as it does a plain blank.
    EXPECT_EQ(NameRules::Trim("\xC2\xA0Zoë\xC2\xA0"), "Zoë");
    EXPECT_EQ(NameRules::Trim("   "), "");
}

class RegistrationTest : public testsupport::HeadlessScene {
protected:
    // The plain field and its error label sit on the registration panel; the rich pair sits on the
    // canvas and stays usable once the panel is hidden, which is where the renaming tests type.
    engine::InputField *plain = nullptr, *rich = nullptr;
    engine::Text *error = nullptr, *errorRich = nullptr, *topBarName = nullptr, *settingsName = nullptr;
    engine::GameObject* panel = nullptr;
    engine::Button* save = nullptr;
    int alreadyRegistered = 0, registered = 0;
    // The avatar numbers passed to the change event, in order, so a repeated or missing notice
    // shows up as well as a wrong number.
    std::vector<int> avatarsShown;

    RegistrationUI* Launch() {
        engine::Engine::Get().Reset();
        // Cleared on each launch, so the counts a test reads belong to the latest run only.
        alreadyRegistered = registered = 0;
        avatarsShown.clear();
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas(scene(), "Canvas");
        using engine::UIFactory;
        panel = &UIFactory::CreateRect(canvas->transform(), "RegistrationPanel")->gameObject();
        panel->SetActive(false);
        plain = UIFactory::CreateInputField(panel->transform(), "NameInput", "name");
        // Starts with leftover text, so an empty label later proves that the screen cleared it.
        error = UIFactory::CreateText(panel->transform(), "Error", "old");
        rich = UIFactory::CreateInputField(canvas->transform(), "NameInputRich", "name");
        errorRich = UIFactory::CreateText(canvas->transform(), "ErrorRich", "old");
        plain->characterLimit = rich->characterLimit = NameRules::MaxNameCharacters;
        save = UIFactory::CreateButton(canvas->transform(), "SaveChanges", "save");
        topBarName = UIFactory::CreateText(canvas->transform(), "TopBarName", "");
        settingsName = UIFactory::CreateText(canvas->transform(), "SettingsName", "");
        auto* ui = Create("RegistrationUI")->AddComponent<RegistrationUI>();
        ui->nameInput = engine::Ref<engine::InputField>(plain);
        ui->nameInputRich = engine::Ref<engine::InputField>(rich);
        ui->errorText = engine::Ref<engine::Text>(error);
        ui->errorTextRich = engine::Ref<engine::Text>(errorRich);
        ui->usernameText = {engine::Ref<engine::Text>(topBarName)};
        ui->usernameTextRich = {engine::Ref<engine::Text>(settingsName)};
        ui->registrationUI = engine::Ref<engine::GameObject>(panel);
        ui->SaveChangeBtn = engine::Ref<engine::Button>(save);
        // The listeners go on before the first frame, because a registered player is announced
        // during it and a later listener would miss the event.
        ui->OnAlreadyRegistered.AddPersistentListener([this] { ++alreadyRegistered; });
        ui->OnRegistered.AddPersistentListener([this] { ++registered; });
        ui->OnAvatarChanged.AddPersistentListener([this](int a) { avatarsShown.push_back(a); });
        Frames(1);
        return ui;
    }
};

TEST_F(RegistrationTest, FirstLaunchRegistersAValidNameAndTheSecondSkipsThePanel) {
    RegistrationUI* ui = Launch();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(error->text, "");
    // With nothing stored, the name reads as this placeholder, not as an empty string.
    EXPECT_EQ(RegistrationManager::CurrentUserName(), "NA");
    EXPECT_FALSE(save->interactable);

    // Two letters are one short of the minimum. The refusal must show in both error labels, keep
    // the panel open and store nothing.
    plain->SetText("Al");
    ui->RegisterUser();
    EXPECT_EQ(error->text, "Please enter a valid name");
    EXPECT_EQ(errorRich->text, "Please enter a valid name");
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(RegistrationManager::IsUserRegistered());

    // The choice is held until registration succeeds, then stored as the avatar along with the
    // name.
    ui->SetGender(4);
    plain->SetText(" Driver ");
    ui->RegisterUser();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(error->text, "");
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::CURRENT_USER_NAME_KEY), " Driver ") << "stored as entered";
    // The id is the name trimmed and in lower case, while the name itself keeps its blanks and
    // capitals.
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::CURRENT_USER_ID_KEY), "driver");
    EXPECT_EQ(RegistrationManager::CurrentAvatar(), 4);
    EXPECT_EQ(topBarName->text, " Driver ");
    EXPECT_EQ(settingsName->text, " Driver ");
    EXPECT_EQ(rich->text(), " Driver ");
    EXPECT_EQ(avatarsShown, std::vector<int>{4});

    // Same preferences, new scene: the panel stays closed, and the already-registered event fires
    // in place of the registration one. The saved name and avatar are shown again without any
    // input.
    Launch();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(alreadyRegistered, 1);
    EXPECT_EQ(topBarName->text, " Driver ");
    EXPECT_EQ(avatarsShown, std::vector<int>{4});
}

TEST_F(RegistrationTest, SaveButtonWaitsForADifferentValidNameIgnoringCase) {
    RegistrationManager::RegisterUser("Driver", 1);
    RegistrationUI* ui = Launch();
    EXPECT_FALSE(save->interactable);
    struct Typed {
        const char* text;
        bool enabled;
        const char* message;  // under the field while typing
    } typed[] = {{"DRIVER", false, ""},
                 {"driver", false, ""},
                 {"Dr", false, "Please enter a valid name"},
                 {"Driver2", true, ""},
                 {"   ", false, "Please enter a valid name"},
                 {"Trucker \xF0\x9F\x9A\x9A", false, "Names may use letters, digits, blanks and punctuation"},
                 {"Trucker", true, ""}};
    // The rows run in order on one field, each replacing the last text, so the button and the
    // message must also recover after a refused entry. Three blanks give the same message as a
    // short name, although the rule reports a different problem.
    for (const auto& t : typed) {
        rich->SetText(t.text);
        EXPECT_EQ(save->interactable, t.enabled) << t.text;
        EXPECT_EQ(errorRich->text, t.message) << t.text;
    }
    // Only the avatar changes: worth saving too.
    rich->SetText("driver");
    // The name still equals the saved one when case is ignored, so only the move from avatar 1 to
    // 3 can enable the button.
    ui->SetGender(3);
    EXPECT_TRUE(save->interactable);
}

TEST_F(RegistrationTest, RenameShowsTheSavedMessageForThreeSecondsAndRefusesBadNames) {
    RegistrationManager::RegisterUser("Driver", 0);
    RegistrationUI* ui = Launch();
    rich->SetText("ab");
    // Called directly because the button is disabled for such a name; the method has to check the
    // name itself and leave the saved one alone.
    ui->ChangeUsername();
    EXPECT_EQ(errorRich->text, "Please enter a valid name");
    EXPECT_EQ(RegistrationManager::CurrentUserName(), "Driver");

    rich->SetText("Trucker Jo");
    ASSERT_TRUE(save->interactable);
    // Goes through the event system and not the method, so it also proves that the button is wired
    // to the rename.
    ASSERT_TRUE(engine::EventSystem::ClickObject(save->gameObject()));
    EXPECT_EQ(RegistrationManager::CurrentUserName(), "Trucker Jo");
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::CURRENT_USER_ID_KEY), "trucker jo");
    EXPECT_EQ(topBarName->text, "Trucker Jo");
    EXPECT_EQ(errorRich->text, "New Username Saved");
    EXPECT_FALSE(save->interactable) << "nothing left to save";
    // 2.9 seconds is just inside the three and the next step reaches 3.1, so the pair brackets the
    // moment the message goes.
    Step(2.9f);
    EXPECT_EQ(errorRich->text, "New Username Saved");
    Step(0.2f);
    EXPECT_EQ(errorRich->text, "");
}

TEST_F(RegistrationTest, DamagedSavedAvatarAndNameAreLoggedAndNothingIsLost) {
    const std::string longName(1000, 'w');
    // Written straight to the store, since the registration screen would refuse this name.
    PrefsStore::SetString(PrefKeysManager::CURRENT_USER_NAME_KEY, longName);
    PrefsStore::SetInt(PrefKeysManager::CURRENT_USER_AVATAR_KEY, 42);
    Launch();
    // Avatar 0 stands in on screen only; the checks below find 42 and the full name still stored,
    // so showing damaged data does not overwrite it.
    EXPECT_EQ(avatarsShown, std::vector<int>{0});
    EXPECT_TRUE(log->ContainsSubstring("the saved avatar 42 names no avatar"));
    EXPECT_TRUE(log->ContainsSubstring("the saved name (1000 bytes) breaks a name rule"));
    EXPECT_EQ(topBarName->text, longName);
    EXPECT_EQ(PrefsStore::GetString(PrefKeysManager::CURRENT_USER_NAME_KEY), longName);
    EXPECT_EQ(PrefsStore::GetInt(PrefKeysManager::CURRENT_USER_AVATAR_KEY), 42);
    // The name is all single-byte letters, so its size in bytes equals its length in characters.
    // The label shows the whole name, and only the field cuts it to the limit.
    EXPECT_EQ(rich->text().size(), static_cast<std::size_t>(NameRules::MaxNameCharacters))
        << "the field holds what a name may";
}

TEST(RegistrationManagerTest, HooksFollowTheStoreAndAssignmentReplaces) {
    // There is no scene fixture here to prepare the preferences, and the first call depends on no
    // name being stored, so the test installs an empty in-memory store itself.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    std::vector<std::string> calls;
    RegistrationManager::OnRegistraionSuccess = [&](const std::string& n) { calls.push_back("registered " + n); };
    RegistrationManager::OnNameChanged = [&](const std::string& n) { calls.push_back("changed " + n); };
    // Without a stored name this reports a registration. RegisterUser below then arrives at the
    // changed hook, not at the registered one.
    RegistrationManager::SetUID("Nobody");  // no name stored yet
    RegistrationManager::RegisterUser("Ada", 2);
    // Each hook holds one function, so this replaces the earlier one: the rename is reported once,
    // as "second", and not also as "changed".
    RegistrationManager::OnNameChanged = [&](const std::string& n) { calls.push_back("second " + n); };
    RegistrationManager::ChangeName("Ada Lovelace", 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"registered Nobody", "changed Ada", "second Ada Lovelace"}));
    EXPECT_EQ(RegistrationManager::CurrentAvatar(), 5);
    // The hooks are static and outlive the test, while their lambdas hold a reference to the local
    // `calls`; left in place, a later registration would write to a destroyed vector.
    RegistrationManager::OnRegistraionSuccess = nullptr;
    RegistrationManager::OnNameChanged = nullptr;
}

}  // namespace
