/*
 * Reads and writes the player's name, avatar index and identifier through PrefsStore and reports a
 * stored name to the assigned hook. Registering and renaming share one path: ChangeName calls
 * RegisterUser, which writes name and avatar and ends in SetUID for the identifier and the hook.
 * Whether a player counts as registered rests solely on the name key being present.
 */
#include "player/RegistrationManager.h"

#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "player/NameRules.h"

using Pluginss::PrefKeysManager;
using Pluginss::PrefsStore;

std::string RegistrationManager::CurrentUserName() {
    return PrefsStore::GetString(PrefKeysManager::CURRENT_USER_NAME_KEY, "NA");
}

bool RegistrationManager::IsUserRegistered() { return PrefsStore::HasKey(PrefKeysManager::CURRENT_USER_NAME_KEY); }

int RegistrationManager::CurrentAvatar() {
    const int avatar = PrefsStore::GetInt(PrefKeysManager::CURRENT_USER_AVATAR_KEY, 0);
    if (avatar >= 0 && avatar < AvatarCount) return avatar;
    engine::Debug::LogError("Registration: the saved avatar " + std::to_string(avatar) + " names no avatar (0 to " +
                            std::to_string(AvatarCount - 1) + "); showing avatar 0");
    return 0;
}

std::string RegistrationManager::CurrentUserId() { return PrefsStore::GetString(PrefKeysManager::CURRENT_USER_ID_KEY); }

// Names that differ only in letter case or outer blanks share an identifier: " Ann Lee " and "ann
// lee" both give "ann lee".
std::string RegistrationManager::UserId(const std::string& name) { return NameRules::ToLower(NameRules::Trim(name)); }

void RegistrationManager::RegisterUser(const std::string& inputName, int avatarIndex) {
    PrefsStore::WriteScope save;  // name, avatar and identifier are saved together or not at all
    PrefsStore::SetString(PrefKeysManager::CURRENT_USER_NAME_KEY, inputName);
    PrefsStore::SetInt(PrefKeysManager::CURRENT_USER_AVATAR_KEY, avatarIndex);
    // The hook is called from in here, so its handler runs while the write scope is still open.
    SetUID(inputName);
}

void RegistrationManager::SetUID(const std::string& uname) {
    PrefsStore::SetString(PrefKeysManager::CURRENT_USER_ID_KEY, UserId(uname));
    // Copies: a handler may assign the hooks again while it runs.
    if (IsUserRegistered()) {
        if (NameHandler handler = OnNameChanged) handler(uname);
    } else if (NameHandler handler = OnRegistraionSuccess) {
        handler(uname);
    }
}

void RegistrationManager::ChangeName(const std::string& newName, int avatarIndex) {
    RegisterUser(newName, avatarIndex);
}
