#pragma once
// RegistrationUI: the registration screen. An unregistered player gets the registration panel
// (a name and an avatar); a registered one skips it (OnAlreadyRegistered). Every label in
// usernameText and usernameTextRich shows the player's name and follows renames. The rename
// path is the rich input with SaveChangeBtn, which is interactable only while the input holds a
// valid name that differs from the saved one (ignoring letter case) or a different avatar is
// chosen.
//
// Names are checked by NameRules; a refused name shows the rule's message under the input, and
// on the rename path so does a name being typed that breaks a rule.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class RegistrationUI : public engine::Component {
public:
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::InputField> nameInputRich;
    engine::Ref<engine::Text> errorText;
    engine::Ref<engine::Text> errorTextRich;
    std::vector<engine::Ref<engine::Text>> usernameText;
    std::vector<engine::Ref<engine::Text>> usernameTextRich;
    engine::Ref<engine::GameObject> registrationUI;
    engine::Ref<engine::Button> SaveChangeBtn;
    engine::EventList<> OnAlreadyRegistered;
    engine::EventList<> OnRegistered;
    // The saved avatar, whenever it is shown anew: at start for a registered player, after a
    // registration and after a saved change. Pictures of the player follow it.
    engine::EventList<int> OnAvatarChanged;
    // The avatar chosen on the screen (SetGender), for the picker's highlight.
    engine::EventList<int> OnAvatarSelected;

    static constexpr const char* SavedMessage = "New Username Saved";
    static constexpr float SavedMessageSeconds = 3;

    void RegisterUser();
    void ChangeUsername();
    void SetGender(int gender);
    void ShowRegistrationUI();
    void ClearText();
    void OnInputUpdate(const std::string& newValue);

    int chosenAvatar() const { return avatar; }

protected:
    void Start() override;

private:
    void ShowName(const std::string& name);
    void ShowError(const std::string& message, bool plain, bool rich);

    int avatar = 0;
    bool showingRule = false;  // errorTextRich holds a rule's message from OnInputUpdate
};
