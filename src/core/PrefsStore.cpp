/*
 * Reads and writes saved values by handing them to PlayerPrefs. Ints, floats and strings pass
 * straight through, while longs and bools are stored as strings and read back through ParseLong
 * and ParseBool. Those parsers throw FormatException on bad text; the OrDefault readers catch it,
 * log the key and answer with the default.
 */
#include "core/PrefsStore.h"

#include <cctype>
#include <charconv>

#include "platform/engine/Debug.h"
#include "platform/engine/EnumNames.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Pluginss {

using engine::PlayerPrefs;

namespace {

// The result is a view into the caller's text, not a copy, so it must not outlive that text.
std::string_view Trimmed(std::string_view text) {
    // A NUL counts as blank although isspace does not accept it. The cast is needed because
    // isspace is undefined for negative char values.
    auto blank = [](char c) { return c == '\0' || std::isspace(static_cast<unsigned char>(c)); };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

bool PrefsStore::HasKey(std::string_view key) { return PlayerPrefs::HasKey(key); }

void PrefsStore::SetString(std::string_view key, std::string_view value) { PlayerPrefs::SetString(key, value); }
std::string PrefsStore::GetString(std::string_view key) { return PlayerPrefs::GetString(key); }
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    return PlayerPrefs::GetString(key, defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) { PlayerPrefs::SetInt(key, value); }
int32_t PrefsStore::GetInt(std::string_view key) { return PlayerPrefs::GetInt(key, 0); }
int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) {
    return PlayerPrefs::GetInt(key, defaultValue);
}

PrefsStore::WriteScope::WriteScope() : scope(PlayerPrefs::Store()) {}

bool PrefsStore::HasUnsavedChanges() { return PlayerPrefs::HasUnsavedChanges(); }

std::string PrefsStore::UnsavedMessage() {
    if (!HasUnsavedChanges()) return {};
    // A failure that comes without a reason still gives a full sentence, ending in the fallback
    // text.
    std::string problem = PlayerPrefs::SaveProblem();
    return "Your progress could not be saved: " + (problem.empty() ? std::string("the save file refused it") : problem);
}

void PrefsStore::SetIntAdd(std::string_view key, int32_t value) { PlayerPrefs::AddInt(key, value); }
int32_t PrefsStore::AddInt(std::string_view key, int64_t delta) { return PlayerPrefs::AddInt(key, delta); }

void PrefsStore::SetFloat(std::string_view key, float value) { PlayerPrefs::SetFloat(key, value); }
float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
void PrefsStore::SetFloatAdd(std::string_view key, float value) { PlayerPrefs::AddFloat(key, value); }

void PrefsStore::SetLong(std::string_view key, int64_t value) { SetString(key, std::to_string(value)); }

int64_t PrefsStore::ParseLong(std::string_view text) {
    std::string_view t = Trimmed(text);
    // from_chars accepts a minus sign but no plus, so a leading plus is dropped first: " +42 " is
    // parsed as "42".
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole text must be used up: "12a" stops at the letter and throws. A number too large for
    // 64 bits sets ec and throws as well.
    if (t.empty() || ec != std::errc() || end != t.data() + t.size())
        throw FormatException("Input string was not in a correct format: \"" + std::string(text) + "\"");
    return value;
}

bool PrefsStore::ParseBool(std::string_view text) {
    std::string_view t = Trimmed(text);
    if (engine::enum_detail::EqualsIgnoreCase(t, "true")) return true;
    if (engine::enum_detail::EqualsIgnoreCase(t, "false")) return false;
    throw FormatException("String '" + std::string(text) + "' was not recognized as a valid Boolean.");
}

int64_t PrefsStore::GetLong(std::string_view key) { return ParseLong(GetString(key)); }

void PrefsStore::SetBool(std::string_view key, bool value) { SetString(key, value ? "true" : "false"); }
bool PrefsStore::GetBool(std::string_view key) { return ParseBool(GetString(key)); }
bool PrefsStore::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same route as a stored value: it becomes text and is parsed back.
    return ParseBool(GetString(key, defaultValue ? "true" : "false"));
}

bool PrefsStore::GetBoolOrDefault(std::string_view key, bool defaultValue) {
    try {
        return GetBool(key, defaultValue);
    } catch (const FormatException& e) {
        // Only a damaged entry gets here, since an absent key was already answered with the
        // default.
        engine::Debug::LogError("saved value \"" + std::string(key) + "\" is damaged (" + e.what() + "); using " +
                                (defaultValue ? "true" : "false"));
        return defaultValue;
    }
}

int64_t PrefsStore::GetLongOrDefault(std::string_view key, int64_t defaultValue) {
    // GetLong throws for an absent key, so without this check a value that was never saved would
    // be logged as damaged.
    if (!HasKey(key)) return defaultValue;
    try {
        return GetLong(key);
    } catch (const FormatException& e) {
        engine::Debug::LogError("saved value \"" + std::string(key) + "\" is damaged (" + e.what() + "); using " +
                                std::to_string(defaultValue));
        return defaultValue;
    }
}

}  // namespace Pluginss
