#pragma once
// RegistrationManager: the player's name, avatar index and user identifier in the save store
// (no account, no server), with one-handler hooks for a registration and a rename.
#include <functional>
#include <string>

class RegistrationManager {
public:
    using NameHandler = std::function<void(const std::string& name)>;
    // Assigned, not added: the most recently started registration screen owns them.
    static inline NameHandler OnRegistraionSuccess;
    static inline NameHandler OnNameChanged;

    static constexpr int AvatarCount = 6;

    // The stored name, "NA" when none is stored.
    static std::string CurrentUserName();
    static bool IsUserRegistered();
    // The stored avatar index, 0 when none is stored. An index no avatar has (a damaged save) is
    // logged and reads as 0.
    static int CurrentAvatar();
    static std::string CurrentUserId();

    // Stores the name as entered, then the avatar index, then the identifier (SetUID).
    static void RegisterUser(const std::string& inputName, int avatarIndex);
    // Stores the identifier: the name trimmed, in lower case; then calls OnNameChanged when a
    // name is stored (always, after RegisterUser), else OnRegistraionSuccess.
    static void SetUID(const std::string& uname);
    static void ChangeName(const std::string& newName, int avatarIndex);
    static std::string UserId(const std::string& name);
};
