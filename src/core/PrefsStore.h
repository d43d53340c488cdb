#pragma once
// PrefsStore: the only door game code uses to the preference store. It fixes how every saved
// value is written: ints, floats and texts as such; 64-bit integers as decimal text; booleans as
// the text "true" or "false". Nothing is cached: every read goes to the store.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Pluginss {

// A long or bool entry whose text does not parse (or is absent, for the forms without default).
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PrefsStore {
public:
    static bool HasKey(std::string_view key);

    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view defaultValue);

    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key);
    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    // Stores GetInt(key, 0) + value, wrapping like 32-bit arithmetic.
    static void SetIntAdd(std::string_view key, int32_t value);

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
