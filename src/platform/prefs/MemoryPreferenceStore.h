#pragma once
// A preference store that lives only as long as the object: for tests, and the default behind
// PlayerPrefs until the app installs the file store.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;

private:
    using Value = std::variant<int32_t, float, std::string>;

    bool DoHasKey(std::string_view key) override;
    int32_t DoGetInt(std::string_view key, int32_t defaultValue) override;
    float DoGetFloat(std::string_view key, float defaultValue) override;
    std::string DoGetString(std::string_view key, std::string_view defaultValue) override;
    void DoSetInt(std::string_view key, int32_t value) override;
    void DoSetFloat(std::string_view key, float value) override;
    void DoSetString(std::string_view key, std::string_view value) override;
    void DoDeleteKey(std::string_view key) override;
    void DoDeleteAll() override;
    void DoSave() override {}
    void DoClose() override {}

    void Put(std::string_view key, Value value);

    // std::less<> lets a string_view find a std::string key without a copy.
    std::map<std::string, Value, std::less<>> entries;
};

}  // namespace engine
