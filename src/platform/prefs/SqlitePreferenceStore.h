#pragma once
// The preference store the game ships with: one SQLite file, <save dir>/prefs.sqlite3.
//
//   CREATE TABLE prefs (key TEXT PRIMARY KEY,
//                       kind TEXT NOT NULL CHECK (kind IN ('int','float','string')),
//                       value NOT NULL);
//
// `value` has no declared type, so each value keeps the storage class it was bound with: ints
// are SQLite integers, floats reals (a float widens to a double exactly), texts text. The file is
// in WAL mode with synchronous=NORMAL. A write outside a WriteScope is its own transaction,
// committed before the call returns; the writes inside a scope commit together when it ends, so a
// kill between two of them leaves none. A power cut can lose at most the writes since the last
// checkpoint, never corrupt the file. Save() and Close() checkpoint.
//
// A write the file refuses (disk full, I/O error, busy) is logged once, kept in memory (reads
// see it) and retried with the next write, Save or Close; nothing is reported as saved that was
// not. Additions (AddInt, AddFloat) read and write inside one transaction.
//
// Opening never fails and never throws. A file that is not a SQLite database, is damaged, or
// holds any schema other than the one above (plus prefs_damaged) is reported with an error line
// and renamed to prefs.sqlite3.broken-<local time> (its -wal, -shm and -journal files alongside,
// so the sqlite3 tool can still read it), and a fresh file is started. Nothing is deleted or
// overwritten. A read-only file (no write permission for anyone, or not writable by us) is opened
// read-only and never moved: the game runs with what it holds and says once that changes stay in
// memory. When no file can be used at all (the directory cannot be created, the file is busy in
// another process or unreadable, the fresh file cannot be created) the store keeps its entries in
// memory for this run and says so in the log; the game still runs.
//
// Entries someone edited by hand are read defensively. A value in another numeric form that holds
// an exact number (an int entry holding '5000' or 5000.0, a float entry holding '2.5') reads as
// that number and is rewritten in the right storage class with a log line. Anything else that
// cannot be read (an int outside the 32-bit range, a blob, a text that is no number) reads as the
// default with an error line on every read; before a write replaces or deletes such an entry, or
// one of another kind, the old row is copied to
//
//   CREATE TABLE prefs_damaged (key TEXT NOT NULL, kind TEXT, value, time TEXT NOT NULL);
//
// in the same file, so nothing a player had is lost.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore final : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    struct Options {
        // How long a call waits for another process holding the file's lock.
        int busyTimeoutMs = 2000;
        // Only for a caller that holds the save directory's lock (SaveDirectoryLock): SQLite then
        // keeps the file locked for the whole session and its WAL index in process memory, which
        // is faster and cannot fault on a full disk. Other processes cannot read the file while
        // the store is open.
        bool exclusive = false;
    };

    // Opens or creates <directory>/prefs.sqlite3, creating the directory tree.
    explicit SqlitePreferenceStore(std::string directory, int busyTimeoutMs = 2000);
    SqlitePreferenceStore(std::string directory, Options options);
    ~SqlitePreferenceStore() override;

    // The file this store reads and writes; meaningful only while IsPersistent().
    const std::string& FilePath() const { return filePath; }
    // False when the store fell back to memory for this run.
    bool IsPersistent() const { return persistent; }
    // True when the file is only read: changes stay in memory. Changes taken by the memory
    // fallback count as unsaved too (HasUnsavedChanges), so nothing is reported as kept.
    bool IsReadOnly() const { return readOnly; }

private:
    enum class OpenResult {
        Ready,
        Unusable,     // the file's content or the file itself is bad: move it aside
        Unavailable,  // busy, unreadable, out of memory, disk full, I/O error: leave the file alone
    };
    // Prepared once per open: a write then parses nothing.
    struct Statements {
        sqlite3_stmt* get = nullptr;
        sqlite3_stmt* set = nullptr;
        sqlite3_stmt* setOver = nullptr;  // set only over a readable row of the same kind
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* removeAll = nullptr;
        sqlite3_stmt* begin = nullptr;
        sqlite3_stmt* commit = nullptr;
        sqlite3_stmt* rollback = nullptr;
        std::array<sqlite3_stmt**, 8> All() {
            return {&get, &set, &setOver, &remove, &removeAll, &begin, &commit, &rollback};
        }
    };
    using Value = std::variant<int32_t, float, std::string>;
    // One write waiting to be committed.
    struct Change {
        enum class Type { Set, AddInt, AddFloat, Delete, DeleteAll };
        Type type;
        std::string key;
        Value value;        // Set: the value (its alternative is the kind); AddFloat: the delta
        int64_t delta = 0;  // AddInt
    };
    // An entry as this store sees it: the file's row with the waiting changes applied.
    struct Entry {
        bool present = false;
        bool damaged = false;    // present but not readable as its kind
        bool otherForm = false;  // readable, but stored in another numeric form
        std::string kind;
        Value value;
        std::string damage;  // what is wrong, for the log
    };

    bool DoHasKey(std::string_view key) override;
    int32_t DoGetInt(std::string_view key, int32_t defaultValue) override;
    float DoGetFloat(std::string_view key, float defaultValue) override;
    std::string DoGetString(std::string_view key, std::string_view defaultValue) override;
    void DoSetInt(std::string_view key, int32_t value) override;
    void DoSetFloat(std::string_view key, float value) override;
    void DoSetString(std::string_view key, std::string_view value) override;
    int32_t DoAddInt(std::string_view key, int64_t delta) override;
    float DoAddFloat(std::string_view key, float delta) override;
    void DoDeleteKey(std::string_view key) override;
    void DoDeleteAll() override;
    void DoSave() override;
    void DoClose() override;
    void DoBeginScope() override;
    bool DoEndScope() override;
    bool DoHasUnsavedChanges() override;
    std::string DoSaveProblem() override;

    void Open();
    OpenResult OpenFile(std::string& reason);
    OpenResult OpenReadOnly(std::string& reason);
    OpenResult Finish(sqlite3* handle, bool empty, std::string& reason);
    void OpenInMemory(std::string why);
    bool MoveAside(std::string& movedTo, std::string& error) const;
    void Release();
    // Opens the file again after Close(); false only when no store at all could be opened.
    bool Ready();
    // The file's row for key, classified; reports a failed read.
    Entry ReadRow(std::string_view key);
    Entry Effective(std::string_view key);
    // Logs a damaged entry read as `kind`, or rewrites one in another numeric form.
    void NoteRead(std::string_view key, const Entry& entry, const char* kind);
    void Enqueue(Change change);
    // Commits every waiting change in one transaction; false when they stay waiting.
    bool Flush();
    int Apply(const Change& change);
    int Upsert(std::string_view key, const Value& value, sqlite3_stmt* statement);
    int Step(sqlite3_stmt* statement);
    int PreserveIfDamaged(std::string_view key, const char* replacingKind);
    void ReportFailure(const char* action, std::string_view key) const;
    const std::string& Where() const;

    std::string directory;
    std::string filePath;
    Options options;
    sqlite3* db = nullptr;
    Statements statements;
    std::vector<Change> pending;
    int scopeDepth = 0;
    bool persistent = false;
    bool readOnly = false;
    bool closed = false;
    bool failing = false;         // the last commit failed; logged once until one succeeds
    bool scopeFailed = false;     // a commit failed while the current outermost scope was open
    std::string problem;          // why, for the player
    bool wroteToMemory = false;   // the memory fallback took a write: it will not outlive the run
    std::string fallbackProblem;  // why the fallback, for the player
};

}  // namespace engine
