#pragma once
// The preference store the game ships with: one SQLite file, <save dir>/prefs.sqlite3.
//
//   CREATE TABLE prefs (key TEXT PRIMARY KEY,
//                       kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),
//                       value NOT NULL);
//
// `value` has no declared type, so each value keeps the storage class it was bound with: ints
// are SQLite integers, floats reals (a float widens to a double exactly), texts text. The file is
// in WAL mode with synchronous=NORMAL and every write is its own committed statement before the
// call returns, so killing the game loses nothing that was written; a power cut can lose at most
// the writes since the last checkpoint, never corrupt the file. Save() and Close() checkpoint.
//
// Opening never fails and never throws. A file that cannot be opened, is not a SQLite database,
// is damaged, or holds any schema other than the one above is reported with an error line and
// renamed to prefs.sqlite3.broken-<local time> (its -wal, -shm and -journal files alongside, so
// the sqlite3 tool can still read it), and a fresh file is started. Nothing is deleted or
// overwritten. When no file can be used at all (the directory cannot be created, the file is
// busy in another process, the fresh file cannot be created) the store keeps its entries in
// memory for this run and says so in the log; the game still runs.
//
// Entries someone edited by hand are read defensively: an int outside the 32-bit range, a float
// outside the float range or a value of the wrong storage class reads as the default and logs an
// error on every such read. A float entry holding an integer reads as that number.
#include <string>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Opens or creates <directory>/prefs.sqlite3, creating the directory tree. busyTimeoutMs is
    // how long a call waits for another process holding the file's lock.
    explicit SqlitePreferenceStore(std::string directory, int busyTimeoutMs = 2000);
    ~SqlitePreferenceStore() override;

    // The file this store reads and writes; meaningful only while IsPersistent().
    const std::string& FilePath() const { return filePath; }
    // False when the store fell back to memory for this run.
    bool IsPersistent() const { return persistent; }

private:
    enum class OpenResult {
        Ready,
        Unusable,     // the file's content or the file itself is bad: move it aside
        Unavailable,  // busy, out of memory, disk full, I/O error: leave the file alone
    };
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
    };

    bool DoHasKey(std::string_view key) override;
    int32_t DoGetInt(std::string_view key, int32_t defaultValue) override;
    float DoGetFloat(std::string_view key, float defaultValue) override;
    std::string DoGetString(std::string_view key, std::string_view defaultValue) override;
    void DoSetInt(std::string_view key, int32_t value) override;
    void DoSetFloat(std::string_view key, float value) override;
    void DoSetString(std::string_view key, std::string_view value) override;
    void DoDeleteKey(std::string_view key) override;
    void DoDeleteAll() override;
    void DoSave() override;
    void DoClose() override;

    void Open();
    OpenResult OpenFile(std::string& reason);
    void OpenInMemory();
    bool MoveAside(std::string& movedTo, std::string& error) const;
    void Release();
    // Opens the file again after Close(); false only when no store at all could be opened.
    bool Ready();
    // Binds the key to the lookup and steps it; true when a row is there to read.
    bool Find(std::string_view key);
    void LogDamaged(std::string_view key, const char* kind, int storageClass) const;
    void ReportFailure(const char* action, std::string_view key) const;
    const std::string& Where() const;

    std::string directory;
    std::string filePath;
    int busyTimeoutMs;
    sqlite3* db = nullptr;
    Statements statements;
    bool persistent = false;
    bool closed = false;
};

}  // namespace engine
