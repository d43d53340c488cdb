#pragma once
// PrefsStore: the only door game code uses to the preference store. It fixes how every saved
// value is written: ints, floats and texts as such; 64-bit integers as decimal text; booleans as
// the text "true" or "false". Nothing is cached: every read goes to the store.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/prefs/PreferenceStore.h"

namespace Pluginss {

// A long or bool entry whose text does not parse (or is absent, for the forms without default).
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrefsStore {
public:
    // The writes of one change that belongs together (a delivery's job mark, pay and points; a
    // purchase's deduction and unlock) commit as one transaction when the scope ends, or none of
    // them does. Scopes nest. Commit() says whether the change reached the save file; when it did
    // not, the values stay in memory, reads see them, and the next save tries again.
    class WriteScope {
    public:
        WriteScope();
        bool Commit() { return scope.Commit(); }

    private:
        engine::PreferenceStore::WriteScope scope;
    };

    // True while some change lives in memory only (a write failed, or the save file is read-only).
    static bool HasUnsavedChanges();
    // What the player is told when a change could not be saved, e.g. "Your progress could not be
    // saved: the disk is full"; empty when everything is saved.
    static std::string UnsavedMessage();

    static bool HasKey(std::string_view key);

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    // Stores GetInt(key, 0) + value inside the store, in one step; the sum stops at the 32-bit
    // limits with an error line instead of wrapping.
    static void SetIntAdd(std::string_view key, int32_t value);
    // The same for any 64-bit delta (a deduction of the lowest int); returns the stored result.
    static int32_t AddInt(std::string_view key, int64_t delta);

    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue);
    static void SetFloatAdd(std::string_view key, float value);

    static void SetLong(std::string_view key, int64_t value);
    // Throws FormatException when the entry is absent or not a decimal number.
    static int64_t GetLong(std::string_view key);

    static void SetBool(std::string_view key, bool value);
    // Throws FormatException when the entry is absent or not "true"/"false" (any case, blanks around).
    static bool GetBool(std::string_view key);
    // An absent key yields defaultValue; a damaged entry still throws FormatException.
    static bool GetBool(std::string_view key, bool defaultValue);

    // For callers that have no better answer to a damaged entry: the error is logged with the
    // key, and the default is used. The entry itself is left as it is.
    static bool GetBoolOrDefault(std::string_view key, bool defaultValue);
    static int64_t GetLongOrDefault(std::string_view key, int64_t defaultValue);

    static bool ParseBool(std::string_view text);
    static int64_t ParseLong(std::string_view text);
};

}  // namespace Pluginss
