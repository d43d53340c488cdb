#pragma once
// The persistent key-value store the game keeps all of its progress in: a text key maps to one
// typed value, a 32-bit int, a 32-bit float or a text. A key holds one kind at a time; writing a
// key with another kind replaces the entry. Reading a key that is absent, or that holds another
// kind, yields the default the reader passes.
//
// Keys and texts are byte strings: any bytes (embedded NULs and invalid UTF-8 included) are kept
// and read back exactly.
//
// Main thread only: no store locks anything.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Reads are not const: a store may have to reopen its file to answer.
    bool HasKey(std::string_view key) { return DoHasKey(key); }
    int32_t GetInt(std::string_view key, int32_t defaultValue = 0) { return DoGetInt(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) { return DoGetFloat(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return DoGetString(key, defaultValue);
    }

    void SetInt(std::string_view key, int32_t value) { DoSetInt(key, value); }
    // A NaN is refused with an error line and the entry keeps its old value: the file store has
    // no way to hold one, and every store must answer alike.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value) { DoSetString(key, value); }

    void DeleteKey(std::string_view key) { DoDeleteKey(key); }
    void DeleteAll() { DoDeleteAll(); }

    // Every write is already durable when it returns; Save only folds the write-ahead log back
    // into the main file so it stays small. Cheap enough to call at every scene change.
    void Save() { DoSave(); }
    // Ends the session with the backing file (folding the log in). A call after Close opens the
    // file again, so a late write at quit is still kept.
    void Close() { DoClose(); }

protected:
    PreferenceStore() = default;

    // The key in double quotes with control bytes as \xNN, for log lines.
    static std::string Quoted(std::string_view text);

private:
    virtual bool DoHasKey(std::string_view key) = 0;
    virtual int32_t DoGetInt(std::string_view key, int32_t defaultValue) = 0;
    virtual float DoGetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string DoGetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void DoSetInt(std::string_view key, int32_t value) = 0;
    virtual void DoSetFloat(std::string_view key, float value) = 0;  // never sees a NaN
    virtual void DoSetString(std::string_view key, std::string_view value) = 0;
    virtual void DoDeleteKey(std::string_view key) = 0;
    virtual void DoDeleteAll() = 0;
    virtual void DoSave() = 0;
    virtual void DoClose() = 0;
};

}  // namespace engine
