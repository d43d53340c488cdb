#pragma once
// The persistent key-value store the game keeps all of its progress in: a text key maps to one
// typed value, a 32-bit int, a 32-bit float or a text. A key holds one kind at a time; writing a
// key with another kind replaces the entry. Reading a key that is absent, or that holds another
// kind, yields the default the reader passes.
//
// Keys and texts are byte strings: any bytes (embedded NULs and invalid UTF-8 included) are kept
// and read back exactly.
//
// Changes that belong together go through a WriteScope: they commit as one transaction when the
// outermost scope ends, or none of them does. A write (or a scope) the backing file refuses is
// never lost silently: it is logged, kept in memory (reads see it) and retried at the next write,
// Save or Close; HasUnsavedChanges() answers whether anything is still waiting.
//
// Main thread only.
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

    // Adds inside the store, in one step, so no other writer's update is lost in between. The sum
    // stops at the 32-bit limits (with an error line) instead of wrapping; an entry that is absent
    // or of another kind counts as 0. Returns the stored result.
    int32_t AddInt(std::string_view key, int64_t delta) { return DoAddInt(key, delta); }
    // An absent entry or one of another kind counts as 0; a sum that would be NaN keeps the entry.
    float AddFloat(std::string_view key, float delta);

    void DeleteKey(std::string_view key) { DoDeleteKey(key); }
    void DeleteAll() { DoDeleteAll(); }

    // Every write is already durable when it returns; Save only folds the write-ahead log back
    // into the main file so it stays small. Cheap enough to call at every scene change.
    void Save() { DoSave(); }
    // Ends the session with the backing file (folding the log in). A call after Close opens the
    // file again, so a late write at quit is still kept.
    void Close() { DoClose(); }

    // True while some write has not reached the backing file (it failed, or the file is
    // read-only); those values live in memory only.
    bool HasUnsavedChanges() { return DoHasUnsavedChanges(); }
    // Why the last write failed, in words for the player ("the disk is full"); empty when none did.
    std::string SaveProblem() { return DoSaveProblem(); }

    // Groups writes into one transaction. Scopes nest; only the outermost one commits. The
    // destructor commits what Commit() has not; Commit() tells whether the group reached the file.
    class WriteScope {
    public:
        explicit WriteScope(PreferenceStore& store);
        ~WriteScope();
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;
        // Ends the scope; false when this scope's changes could not be saved (they stay in memory
        // and are retried). An inner scope answers for what is known so far.
        bool Commit();

    private:
        PreferenceStore* owner;
        bool open = true;
    };

protected:
    PreferenceStore() = default;

    // The key in double quotes with control bytes as \xNN, for log lines.
    static std::string Quoted(std::string_view text);
    // current + delta clamped to the 32-bit range; an error line names the key when it clamps.
    static int32_t SaturatingSum(std::string_view key, int64_t current, int64_t delta);

private:
    virtual bool DoHasKey(std::string_view key) = 0;
    virtual int32_t DoGetInt(std::string_view key, int32_t defaultValue) = 0;
    virtual float DoGetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string DoGetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void DoSetInt(std::string_view key, int32_t value) = 0;
    virtual void DoSetFloat(std::string_view key, float value) = 0;  // never sees a NaN
    virtual void DoSetString(std::string_view key, std::string_view value) = 0;
    virtual int32_t DoAddInt(std::string_view key, int64_t delta);
    virtual float DoAddFloat(std::string_view key, float delta);
    virtual void DoDeleteKey(std::string_view key) = 0;
    virtual void DoDeleteAll() = 0;
    virtual void DoSave() = 0;
    virtual void DoClose() = 0;
    // A store that writes straight through needs none of these.
    virtual void DoBeginScope() {}
    virtual bool DoEndScope() { return true; }
    virtual bool DoHasUnsavedChanges() { return false; }
    virtual std::string DoSaveProblem() { return {}; }
};

}  // namespace engine
