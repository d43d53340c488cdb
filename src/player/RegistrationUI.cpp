/*
 * Drives the screen for choosing a name and avatar. Start wires the input, the button and the
 * RegistrationManager hooks; RegisterUser serves the first registration and ChangeUsername later
 * changes. Both check the text with NameRules and store it through RegistrationManager, whose hook
 * comes back into ShowName to refresh the labels. The avatar field holds the choice on screen,
 * which stays unsaved until one of them succeeds. OnInputUpdate matches the rule message and the
 * save button to the text and avatar, so it has to run after either changes.
 */
#include "player/RegistrationUI.h"

#include "platform/engine/Debug.h"
#include "player/NameRules.h"
#include "player/RegistrationManager.h"

void RegistrationUI::Start() {
    ShowError("", true, true);
    // The handlers, above all the static hooks, can outlive this component; each therefore holds a
    // Ref and tests it before use instead of capturing this.
    engine::Ref<RegistrationUI> self(this);
    if (nameInputRich)
        nameInputRich->onValueChanged.AddListener([self](std::string value) {
            if (self) self->OnInputUpdate(value);
        });
    if (RegistrationManager::IsUserRegistered()) {
        // A saved name the rules refuse (an edited or damaged save) stays as it is, and the labels
        // clip it; the player can rename.
        const std::string saved = RegistrationManager::CurrentUserName();
        if (const NameRules::Problem problem = NameRules::Check(saved); problem != NameRules::Problem::None)
            engine::Debug::LogError("Registration: the saved name (" + std::to_string(saved.size()) +
                                    " bytes) breaks a name rule: " + NameRules::Message(problem) +
                                    "; it is shown as saved");
        ShowName(saved);
        avatar = RegistrationManager::CurrentAvatar();
        if (nameInputRich) nameInputRich->SetText(RegistrationManager::CurrentUserName());
        OnAlreadyRegistered.Invoke();
        OnAvatarChanged.Invoke(avatar);
        OnAvatarSelected.Invoke(avatar);
    } else if (registrationUI) {
        registrationUI->SetActive(true);
    }
    auto showName = [self](const std::string& name) {
        if (self) self->ShowName(name);
    };
    RegistrationManager::OnRegistraionSuccess = showName;
    RegistrationManager::OnNameChanged = showName;
    if (SaveChangeBtn) {
        // Nothing differs from the saved state yet; OnInputUpdate turns the button on once
        // something does.
        SaveChangeBtn->interactable = false;
        SaveChangeBtn->onClick.AddListener([self] {
            if (self) self->ChangeUsername();
        });
    } else {
        engine::Debug::LogError("RegistrationUI: no save-changes button; names cannot be changed on this screen");
    }
}

void RegistrationUI::RegisterUser() {
    // The plain field wins when both exist. With neither, the name is empty and Check refuses it
    // as too short.
    const std::string name = nameInput ? nameInput->text() : nameInputRich ? nameInputRich->text() : std::string();
    const NameRules::Problem problem = NameRules::Check(name);
    if (problem != NameRules::Problem::None) return ShowError(NameRules::Message(problem), true, true);
    RegistrationManager::RegisterUser(name, avatar);
    ShowError("", true, true);
    if (registrationUI) registrationUI->SetActive(false);
    if (nameInputRich) nameInputRich->SetText(RegistrationManager::CurrentUserName());
    OnRegistered.Invoke();
    OnAvatarChanged.Invoke(avatar);
}

void RegistrationUI::ChangeUsername() {
    const std::string name = nameInputRich ? nameInputRich->text() : std::string();
    const NameRules::Problem problem = NameRules::Check(name);
    // Renaming works on the rich input, so only the rich label gets the message.
    if (problem != NameRules::Problem::None) return ShowError(NameRules::Message(problem), false, true);
    RegistrationManager::RegisterUser(name, avatar);
    ShowError(SavedMessage, false, true);
    // The label now holds SavedMessage. Were the flag still set, the OnInputUpdate call below
    // would take that text for a rule's message and clear it at once.
    showingRule = false;
    // Each save shows its message for the full time: an earlier save's clearing is dropped.
    CancelInvoke();
    engine::Ref<RegistrationUI> self(this);
    Invoke(
        [self] {
            if (self) self->ClearText();
        },
        SavedMessageSeconds);
    OnAvatarChanged.Invoke(avatar);
    OnInputUpdate(name);  // nothing left to save
}

void RegistrationUI::SetGender(int gender) {
    // A refused index leaves the earlier choice in place, so avatar stays within 0 to 5 and can be
    // stored without another check.
    if (gender < 0 || gender >= RegistrationManager::AvatarCount) {
        engine::Debug::LogError("RegistrationUI: no avatar " + std::to_string(gender));
        return;
    }
    avatar = gender;
    OnAvatarSelected.Invoke(avatar);
    // A different avatar alone can be worth saving, so the button is judged again with the text
    // unchanged.
    if (nameInputRich) OnInputUpdate(nameInputRich->text());
}

void RegistrationUI::ShowRegistrationUI() {
    if (registrationUI) registrationUI->SetActive(true);
    // An unregistered player starts from an empty field, not from the "NA" placeholder name.
    const std::string name =
        RegistrationManager::IsUserRegistered() ? RegistrationManager::CurrentUserName() : std::string();
    // Both inputs get the same text, so RegisterUser finds the same name whichever one it reads.
    if (nameInput) nameInput->SetText(name);
    if (nameInputRich) nameInputRich->SetText(name);
}

void RegistrationUI::ClearText() {
    if (errorTextRich) errorTextRich->text.clear();
}

void RegistrationUI::OnInputUpdate(const std::string& newValue) {
    // A save button that stays off must say why: the rule's message shows while the text breaks
    // a rule (not while the field is empty) and goes once it does not.
    const NameRules::Problem problem = NameRules::Check(newValue);
    const bool valid = problem == NameRules::Problem::None;
    if (errorTextRich) {
        if (!valid && !newValue.empty()) {
            errorTextRich->text = NameRules::Message(problem);
            showingRule = true;
        } else if (showingRule) {
            // Removes a message only if this method put it there; SavedMessage or a refusal from
            // RegisterUser stays.
            errorTextRich->text.clear();
            showingRule = false;
        }
    }
    if (!SaveChangeBtn) return;
    // With "Anna" saved and the same avatar, "ANNA" is no change but "Anne" is. Outer blanks do
    // count, as the comparison does not trim. The avatar matters only for a registered player,
    // since otherwise there is no stored choice to differ from.
    const bool changed = !NameRules::EqualsIgnoringCase(newValue, RegistrationManager::CurrentUserName()) ||
                         (RegistrationManager::IsUserRegistered() && avatar != RegistrationManager::CurrentAvatar());
    SaveChangeBtn->interactable = valid && changed;
}

void RegistrationUI::ShowName(const std::string& name) {
    for (auto* labels : {&usernameText, &usernameTextRich})
        for (auto& label : *labels)
            if (label) label->text = name;
}

// The two flags pick the labels: registration writes to both, renaming to the rich one alone. An
// empty message clears them.
void RegistrationUI::ShowError(const std::string& message, bool plain, bool rich) {
    if (plain && errorText) errorText->text = message;
    if (rich && errorTextRich) errorTextRich->text = message;
}
