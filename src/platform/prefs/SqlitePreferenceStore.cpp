#include "platform/prefs/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// IF NOT EXISTS is dropped from the text SQLite keeps in sqlite_master, so the stored schema reads
// exactly as documented in the header.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
    "('int','float','string')), value NOT NULL)";
constexpr const char* GetSql = "SELECT kind, value FROM prefs WHERE key = ?1";
constexpr const char* SetSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

constexpr const char* IntKind = "int";
constexpr const char* FloatKind = "float";
constexpr const char* StringKind = "string";

struct Column {
    const char* name;
    const char* type;
    int notNull;
    int primaryKey;
};
// What PRAGMA table_info(prefs) reports for the one table we accept.
constexpr std::array<Column, 3> ExpectedColumns{{
    {"key", "TEXT", 0, 1},
    {"kind", "TEXT", 1, 0},
    {"value", "", 1, 0},
}};

// Errors that say nothing about the file's content: the file stays where it is.
bool IsTransient(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_INTERRUPT:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_PROTOCOL:
            return true;
        default:
            return false;
    }
}

std::string ErrorText(sqlite3* db, int code) {
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return message ? message : sqlite3_errstr(code);
}

// An empty string_view may carry a null pointer, which SQLite would bind as NULL: an empty key
// would then never match itself and an empty text would break NOT NULL.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text ? std::string_view(text, static_cast<size_t>(size)) : std::string_view();
}

const char* StorageClassName(int storageClass) {
    switch (storageClass) {
        case SQLITE_INTEGER: return "an integer";
        case SQLITE_FLOAT: return "a real";
        case SQLITE_TEXT: return "a text";
        case SQLITE_BLOB: return "a blob";
        default: return "a null";
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool Exists(const fs::path& path) {
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

// Looks at an existing file before SQLite does. SQLite deletes a -wal file it finds beside an
// empty database, and one it opened beside a file that turns out not to be a database, so such
// files must never reach it: the -wal could be the only copy of someone's data.
bool LooksLikeDatabase(const std::string& file, std::string& reason) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return true;  // let SQLite say why it cannot open it
    const auto size = fs::file_size(file, error);
    if (error) return true;
    if (size == 0) {
        if (!Exists(file + "-wal")) return true;
        reason = "it is empty but has a leftover -wal file";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // unreadable: SQLite reports it
    static constexpr char Header[] = "SQLite format 3";  // 16 bytes with the NUL
    char start[sizeof Header] = {};
    in.read(start, sizeof start);
    if (in.gcount() == static_cast<std::streamsize>(sizeof start) && std::memcmp(start, Header, sizeof start) == 0) {
        return true;
    }
    reason = "file is not a database";
    return false;
}

// Resets a prepared statement when the call is done with it, so no lock or bound text outlives it.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* used) : statement(used) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement;
};

// Runs one statement to completion, handing each row to onRow. Returns the SQLite result code.
template <typename OnRow>
int Query(sqlite3* db, const char* sql, OnRow onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Execute(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void Finalize(sqlite3_stmt*& statement) {
    sqlite3_finalize(statement);
    statement = nullptr;
}

// Checks that an opened database holds nothing but our table (or nothing at all). Only reads, so
// a foreign database is left exactly as it was found. Sets `empty` for a brand-new file.
int InspectSchema(sqlite3* db, bool& empty, std::string& reason) {
    std::vector<std::pair<std::string, std::string>> objects;
    int rc = Query(db, "SELECT type, name FROM sqlite_master", [&](sqlite3_stmt* row) {
        objects.emplace_back(ColumnText(row, 0), ColumnText(row, 1));
    });
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        return rc;
    }
    empty = objects.empty();
    if (empty) return SQLITE_OK;

    bool hasTable = false;
    for (const auto& [type, name] : objects) {
        if (type == "table" && name == "prefs") {
            hasTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
            reason = fmt::format("it holds the {} \"{}\", which a preference file does not have", type, name);
            return SQLITE_ERROR;
        }
    }
    if (!hasTable) {
        reason = "it has no prefs table";
        return SQLITE_ERROR;
    }

    std::vector<std::string> found;
    bool matches = true;
    rc = Query(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
        const size_t index = found.size();
        const std::string_view name = ColumnText(row, 1);
        const std::string_view type = ColumnText(row, 2);
        found.push_back(type.empty() ? std::string(name) : fmt::format("{} {}", name, type));
        matches = matches && index < ExpectedColumns.size() && name == ExpectedColumns[index].name &&
                  EqualsIgnoringCase(type, ExpectedColumns[index].type) &&
                  sqlite3_column_int(row, 3) == ExpectedColumns[index].notNull &&
                  sqlite3_column_int(row, 5) == ExpectedColumns[index].primaryKey;
    });
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        return rc;
    }
    if (!matches || found.size() != ExpectedColumns.size()) {
        reason = fmt::format("its prefs table has the columns ({}) in place of (key TEXT primary key, kind TEXT not "
                             "null, value not null)",
                             fmt::join(found, ", "));
        return SQLITE_ERROR;
    }

    std::string verdict;
    rc = Query(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (verdict.empty()) verdict = std::string(ColumnText(row, 0));
    });
    if (rc != SQLITE_OK) {
        reason = ErrorText(db, rc);
        return rc;
    }
    if (verdict != "ok") {
        reason = fmt::format("it is damaged: {}", verdict);
        return SQLITE_CORRUPT;
    }
    return SQLITE_OK;
}

int PrepareAll(sqlite3* db, std::array<std::pair<const char*, sqlite3_stmt**>, 4> targets) {
    for (auto& [sql, target] : targets) {
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, target, nullptr);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &local);
    return text;
}

const std::string& InMemoryName() {
    static const std::string name = "the in-memory preference store";
    return name;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string directoryPath, int busyTimeout)
    : directory(std::move(directoryPath)),
      filePath((fs::path(directory) / FileName).string()),
      busyTimeoutMs(busyTimeout) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Release(); }

void SqlitePreferenceStore::Open() {
    closed = false;
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        Debug::LogError(fmt::format("prefs: cannot create the save directory {}: {}; preferences are kept in memory "
                                    "for this run",
                                    directory, error.message()));
        OpenInMemory();
        return;
    }

    const bool existed = Exists(filePath);
    std::string reason;
    const OpenResult result = OpenFile(reason);
    if (result == OpenResult::Ready) return;
    if (!existed) {
        Debug::LogError(fmt::format("prefs: cannot create {} ({}); preferences are kept in memory for this run",
                                    filePath, reason));
        OpenInMemory();
        return;
    }
    if (result == OpenResult::Unavailable) {
        Debug::LogError(fmt::format("prefs: cannot use {} right now ({}); it is left as it is and preferences are "
                                    "kept in memory for this run",
                                    filePath, reason));
        OpenInMemory();
        return;
    }

    std::string movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
        Debug::LogError(fmt::format("prefs: {} is not a usable preference file ({}) and {}; preferences are kept in "
                                    "memory for this run",
                                    filePath, reason, moveError));
        OpenInMemory();
        return;
    }
    Debug::LogError(fmt::format("prefs: {} is not a usable preference file ({}); moved it to {} and started a "
                                "fresh one",
                                filePath, reason, movedTo));

    if (OpenFile(reason) != OpenResult::Ready) {
        Debug::LogError(fmt::format("prefs: cannot create a fresh {} ({}); preferences are kept in memory for this "
                                    "run",
                                    filePath, reason));
        OpenInMemory();
    }
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile(std::string& reason) {
    sqlite3* handle = nullptr;
    Statements prepared;
    auto fail = [&](int code, std::string why) {
        reason = std::move(why);
        for (sqlite3_stmt** statement : {&prepared.get, &prepared.set, &prepared.remove, &prepared.removeAll}) {
            Finalize(*statement);
        }
        sqlite3_close(handle);
        return IsTransient(code) ? OpenResult::Unavailable : OpenResult::Unusable;
    };

    std::string problem;
    if (Exists(filePath) && !LooksLikeDatabase(filePath, problem)) return fail(SQLITE_NOTADB, std::move(problem));

    int rc = sqlite3_open_v2(filePath.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, ErrorText(handle, rc));
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, busyTimeoutMs);
    // Until the file proves to be ours, closing it must not fold a -wal into it (or delete it):
    // a foreign file is moved aside exactly as it was found.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(handle, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");

    // Inspect before changing anything: switching the journal mode rewrites the file header.
    bool empty = false;
    rc = InspectSchema(handle, empty, problem);
    if (rc != SQLITE_OK) return fail(rc, std::move(problem));
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string mode;
    rc = Query(handle, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = std::string(ColumnText(row, 0)); });
    if (rc != SQLITE_OK) return fail(rc, ErrorText(handle, rc));
    if (!EqualsIgnoringCase(mode, "wal")) {
        Debug::LogWarning(fmt::format("prefs: {} stays in journal mode {}, not WAL; every write is still committed "
                                      "before it returns, only slower",
                                      filePath, mode));
    }
    rc = Execute(handle, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK && empty) rc = Execute(handle, CreateTableSql);
    if (rc == SQLITE_OK) {
        rc = PrepareAll(handle, {{{GetSql, &prepared.get},
                                  {SetSql, &prepared.set},
                                  {DeleteSql, &prepared.remove},
                                  {DeleteAllSql, &prepared.removeAll}}});
    }
    if (rc != SQLITE_OK) return fail(rc, ErrorText(handle, rc));

    db = handle;
    statements = prepared;
    persistent = true;
    return OpenResult::Ready;
}

void SqlitePreferenceStore::OpenInMemory() {
    persistent = false;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = Execute(handle, CreateTableSql);
    if (rc == SQLITE_OK) {
        rc = PrepareAll(handle, {{{GetSql, &statements.get},
                                  {SetSql, &statements.set},
                                  {DeleteSql, &statements.remove},
                                  {DeleteAllSql, &statements.removeAll}}});
    }
    if (rc != SQLITE_OK) {
        Debug::LogError(fmt::format("prefs: cannot even open {} ({}); nothing will be kept", InMemoryName(),
                                    ErrorText(handle, rc)));
        for (sqlite3_stmt** statement :
             {&statements.get, &statements.set, &statements.remove, &statements.removeAll}) {
            Finalize(*statement);
        }
        sqlite3_close(handle);
        return;
    }
    db = handle;
}

bool SqlitePreferenceStore::MoveAside(std::string& movedTo, std::string& error) const {
    const std::string base = filePath + ".broken-" + TimeStamp();
    movedTo = base;
    for (int attempt = 2; Exists(movedTo) || Exists(movedTo + "-wal") || Exists(movedTo + "-shm") ||
                          Exists(movedTo + "-journal");
         ++attempt) {
        movedTo = fmt::format("{}-{}", base, attempt);
    }

    std::error_code failure;
    fs::rename(filePath, movedTo, failure);
    if (failure) {
        error = fmt::format("could not be moved aside to {} ({}), so it is left as it is", movedTo, failure.message());
        return false;
    }
    // The side files travel with it under the same suffixes, so the moved file opens with its log.
    // A -wal left behind would be replayed into the fresh file, so none may stay.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string from = filePath + suffix;
        if (!Exists(from)) continue;
        fs::rename(from, movedTo + suffix, failure);
        if (failure) {
            error = fmt::format("was moved to {} but its {} file could not follow ({}), so no fresh file is started",
                                movedTo, from, failure.message());
            return false;
        }
    }
    return true;
}

void SqlitePreferenceStore::Release() {
    for (sqlite3_stmt** statement : {&statements.get, &statements.set, &statements.remove, &statements.removeAll}) {
        Finalize(*statement);
    }
    if (!db) return;
    if (persistent) {
        // TRUNCATE folds the log into the file and empties it; when another process still reads,
        // SQLite's own checkpoint at the last close does the rest.
        const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
            Debug::LogError(fmt::format("prefs: cannot checkpoint {}: {}", filePath, ErrorText(db, rc)));
        }
    }
    const int rc = sqlite3_close(db);
    if (rc != SQLITE_OK) Debug::LogError(fmt::format("prefs: cannot close {}: {}", Where(), sqlite3_errstr(rc)));
    db = nullptr;
}

bool SqlitePreferenceStore::Ready() {
    if (closed) Open();
    return db != nullptr;
}

const std::string& SqlitePreferenceStore::Where() const { return persistent ? filePath : InMemoryName(); }

void SqlitePreferenceStore::ReportFailure(const char* action, std::string_view key) const {
    Debug::LogError(fmt::format("prefs: cannot {} {} in {}: {}", action, Quoted(key), Where(),
                                db ? sqlite3_errmsg(db) : "no store is open"));
}

void SqlitePreferenceStore::LogDamaged(std::string_view key, const char* kind, int storageClass) const {
    Debug::LogError(fmt::format("prefs: the {} entry {} in {} holds {} value; reading the default", kind, Quoted(key),
                                Where(), StorageClassName(storageClass)));
}

bool SqlitePreferenceStore::Find(std::string_view key) {
    int rc = BindText(statements.get, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statements.get);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) ReportFailure("read", key);
    return false;
}

bool SqlitePreferenceStore::DoHasKey(std::string_view key) {
    if (!Ready()) return false;
    StatementUse use(statements.get);
    return Find(key);
}

int32_t SqlitePreferenceStore::DoGetInt(std::string_view key, int32_t defaultValue) {
    if (!Ready()) return defaultValue;
    StatementUse use(statements.get);
    if (!Find(key) || ColumnText(statements.get, 0) != IntKind) return defaultValue;
    const int storageClass = sqlite3_column_type(statements.get, 1);
    if (storageClass != SQLITE_INTEGER) {
        LogDamaged(key, IntKind, storageClass);
        return defaultValue;
    }
    const sqlite3_int64 value = sqlite3_column_int64(statements.get, 1);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        Debug::LogError(fmt::format("prefs: the int entry {} in {} holds {}, outside the 32-bit range; reading the "
                                    "default",
                                    Quoted(key), Where(), value));
        return defaultValue;
    }
    return static_cast<int32_t>(value);
}

float SqlitePreferenceStore::DoGetFloat(std::string_view key, float defaultValue) {
    if (!Ready()) return defaultValue;
    StatementUse use(statements.get);
    if (!Find(key) || ColumnText(statements.get, 0) != FloatKind) return defaultValue;
    const int storageClass = sqlite3_column_type(statements.get, 1);
    if (storageClass == SQLITE_INTEGER) return static_cast<float>(sqlite3_column_int64(statements.get, 1));
    if (storageClass != SQLITE_FLOAT) {
        LogDamaged(key, FloatKind, storageClass);
        return defaultValue;
    }
    const double value = sqlite3_column_double(statements.get, 1);
    // Narrowing a finite double beyond the float range is undefined, not infinity.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
        Debug::LogError(fmt::format("prefs: the float entry {} in {} holds {}, outside the float range; reading the "
                                    "default",
                                    Quoted(key), Where(), value));
        return defaultValue;
    }
    return static_cast<float>(value);
}

std::string SqlitePreferenceStore::DoGetString(std::string_view key, std::string_view defaultValue) {
    if (!Ready()) return std::string(defaultValue);
    StatementUse use(statements.get);
    if (!Find(key) || ColumnText(statements.get, 0) != StringKind) return std::string(defaultValue);
    const int storageClass = sqlite3_column_type(statements.get, 1);
    if (storageClass != SQLITE_TEXT) {
        LogDamaged(key, StringKind, storageClass);
        return std::string(defaultValue);
    }
    return std::string(ColumnText(statements.get, 1));
}

namespace {

// Binds key and kind, lets bindValue bind ?3, and runs the upsert. Returns the SQLite result code.
template <typename BindValue>
int Upsert(sqlite3_stmt* statement, std::string_view key, const char* kind, BindValue bindValue) {
    StatementUse use(statement);
    int rc = BindText(statement, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(statement, 2, kind, -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = bindValue(statement);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

}  // namespace

void SqlitePreferenceStore::DoSetInt(std::string_view key, int32_t value) {
    if (!Ready() || Upsert(statements.set, key, IntKind, [&](sqlite3_stmt* s) {
            return sqlite3_bind_int64(s, 3, value);
        }) != SQLITE_OK) {
        ReportFailure("save", key);
    }
}

void SqlitePreferenceStore::DoSetFloat(std::string_view key, float value) {
    if (!Ready() || Upsert(statements.set, key, FloatKind, [&](sqlite3_stmt* s) {
            return sqlite3_bind_double(s, 3, static_cast<double>(value));
        }) != SQLITE_OK) {
        ReportFailure("save", key);
    }
}

void SqlitePreferenceStore::DoSetString(std::string_view key, std::string_view value) {
    if (!Ready() || Upsert(statements.set, key, StringKind, [&](sqlite3_stmt* s) {
            return BindText(s, 3, value);
        }) != SQLITE_OK) {
        ReportFailure("save", key);
    }
}

void SqlitePreferenceStore::DoDeleteKey(std::string_view key) {
    if (!Ready()) return ReportFailure("delete", key);
    StatementUse use(statements.remove);
    int rc = BindText(statements.remove, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(statements.remove);
    if (rc != SQLITE_DONE) ReportFailure("delete", key);
}

void SqlitePreferenceStore::DoDeleteAll() {
    if (Ready()) {
        StatementUse use(statements.removeAll);
        if (sqlite3_step(statements.removeAll) == SQLITE_DONE) return;
    }
    Debug::LogError(fmt::format("prefs: cannot delete every entry in {}: {}", Where(),
                                db ? sqlite3_errmsg(db) : "no store is open"));
}

void SqlitePreferenceStore::DoSave() {
    if (closed || !persistent || !db) return;
    // PASSIVE never waits: with a reader elsewhere it folds in what it can and leaves the rest.
    const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        Debug::LogError(fmt::format("prefs: cannot checkpoint {}: {}", filePath, ErrorText(db, rc)));
    }
}

void SqlitePreferenceStore::DoClose() {
    // The memory fallback has nowhere to write its entries: closing it would only lose them.
    if (closed || !persistent) return;
    Release();
    closed = true;
}

}  // namespace engine
