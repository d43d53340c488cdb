/*
 * Answers preference calls from one ordered map whose entries hold an int, a float or a text. The
 * setters funnel into Put; the getters look the key up and yield the caller's default when it is
 * absent or holds another kind. Nothing is converted between kinds, so an int 3 read as a float
 * gives the default.
 */
#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {

bool MemoryPreferenceStore::DoHasKey(std::string_view key) { return entries.find(key) != entries.end(); }

int32_t MemoryPreferenceStore::DoGetInt(std::string_view key, int32_t defaultValue) {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const int32_t* value = std::get_if<int32_t>(&it->second);
    return value ? *value : defaultValue;
}

float MemoryPreferenceStore::DoGetFloat(std::string_view key, float defaultValue) {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : defaultValue;
}

std::string MemoryPreferenceStore::DoGetString(std::string_view key, std::string_view defaultValue) {
    auto it = entries.find(key);
    if (it != entries.end()) {
        if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    }
    return std::string(defaultValue);
}

void MemoryPreferenceStore::DoSetInt(std::string_view key, int32_t value) { Put(key, value); }
void MemoryPreferenceStore::DoSetFloat(std::string_view key, float value) { Put(key, value); }
// The view's bytes are copied, so the entry does not depend on the caller's buffer.
void MemoryPreferenceStore::DoSetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void MemoryPreferenceStore::DoDeleteKey(std::string_view key) {
    auto it = entries.find(key);
    if (it != entries.end()) entries.erase(it);
}

void MemoryPreferenceStore::DoDeleteAll() { entries.clear(); }

void MemoryPreferenceStore::Put(std::string_view key, Value value) {
    auto it = entries.find(key);
    if (it != entries.end()) {
        // Assigning the whole variant lets a key change kind: the old alternative is destroyed.
        it->second = std::move(value);
    } else {
        entries.emplace(std::string(key), std::move(value));
    }
}

}  // namespace engine
