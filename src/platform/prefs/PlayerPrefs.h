#pragma once
// The static door game code uses to reach the preference store. The app installs the file store
// at start-up (SetStore); until then, and in tests that install nothing, a fresh memory store
// answers, so nothing here ever needs a null check.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Replaces the store; the old one is destroyed (a file store checkpoints and closes). A null
    // store means a fresh memory store, which is how tests start clean.
    static void SetStore(std::unique_ptr<PreferenceStore> store);
    // Hazard: the reference dies with the next SetStore; never keep it across frames.
    static PreferenceStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int32_t value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static int32_t AddInt(std::string_view key, int64_t delta) { return Store().AddInt(key, delta); }
    static float AddFloat(std::string_view key, float delta) { return Store().AddFloat(key, delta); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }
    static bool HasUnsavedChanges() { return Store().HasUnsavedChanges(); }
    static std::string SaveProblem() { return Store().SaveProblem(); }
};

}  // namespace engine
