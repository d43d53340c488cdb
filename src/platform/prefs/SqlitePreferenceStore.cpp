#include "platform/prefs/SqlitePreferenceStore.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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
// The same write, done only over a row it can replace without keeping it: one of the same kind
// that reads as it is stored (the tests ReadRow makes). Any other existing row is left alone, so
// no change tells the caller to keep it in prefs_damaged first and write with SetSql.
constexpr const char* SetOverSql =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value "
    "WHERE prefs.kind = excluded.kind AND typeof(prefs.value) = typeof(excluded.value) "
    "AND (prefs.kind <> 'int' OR prefs.value BETWEEN -2147483648 AND 2147483647) "
    "AND (prefs.kind <> 'float' OR abs(prefs.value) <= 3.4028234663852886e38)";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";
// IMMEDIATE takes the write lock at once, so the reads of an addition and its write are one step
// that no other writer can come between.
constexpr const char* BeginSql = "BEGIN IMMEDIATE";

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
        // A file we may not read or write is someone's save, not a broken one.
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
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
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a real";
        case SQLITE_TEXT:
            return "a text";
        case SQLITE_BLOB:
            return "a blob";
        default:
            return "a null";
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
    if (!in) return true;                                // unreadable: SQLite reports it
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
    int rc = Query(db, "SELECT type, name FROM sqlite_master",
                   [&](sqlite3_stmt* row) { objects.emplace_back(ColumnText(row, 0), ColumnText(row, 1)); });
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
        } else if (type == "table" && name == "prefs_damaged") {
            // where replaced unreadable rows are kept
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
        reason = fmt::format(
            "its prefs table has the columns ({}) in place of (key TEXT primary key, kind TEXT not "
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

// Statement texts in the order of Statements::All().
constexpr std::array<const char*, 8> StatementSql{GetSql,       SetSql,   SetOverSql, DeleteSql,
                                                  DeleteAllSql, BeginSql, "COMMIT",   "ROLLBACK"};

// The connection settings every store handle gets. The kind CHECK stays in the schema for anyone
// else who writes the file, but this store binds kind only from its three constants, and SQLite
// builds a temporary table for the IN list on every row it checks: most of a write's CPU time.
int Configure(sqlite3* db) { return Execute(db, "PRAGMA ignore_check_constraints=ON"); }

// Prepares every statement into `into`; on a failure finalizes what was made.
int PrepareAll(sqlite3* db, std::array<sqlite3_stmt**, 8> into) {
    for (size_t i = 0; i < into.size(); ++i) {
        const int rc = sqlite3_prepare_v3(db, StatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, into[i], nullptr);
        if (rc != SQLITE_OK) {
            for (sqlite3_stmt** statement : into) Finalize(*statement);
            return rc;
        }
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

constexpr const char* CreateDamagedSql =
    "CREATE TABLE IF NOT EXISTS prefs_damaged (key TEXT NOT NULL, kind TEXT, value, time TEXT NOT NULL)";
constexpr const char* PreserveSql =
    "INSERT INTO prefs_damaged (key, kind, value, time) SELECT key, kind, value, ?2 FROM prefs WHERE key = ?1";

const char* KindOf(size_t alternative) {
    switch (alternative) {
        case 0:
            return IntKind;
        case 1:
            return FloatKind;
        default:
            return StringKind;
    }
}

std::string_view Blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole text as a finite double, or nothing.
std::optional<double> NumberText(std::string_view text) {
    text = Blanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool IsInt32(double value) {
    return value == std::floor(value) && value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

// The player's words for why a write failed.
std::string ProblemText(int code, sqlite3* db) {
    switch (code & 0xff) {
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
            return "the save file is read-only";
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "the save file is in use by another program";
        case SQLITE_IOERR:
            return "the disk reported an error";
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
            return "the save file cannot be opened";
        default:
            return fmt::format("the save file refused it ({})", ErrorText(db, code));
    }
}

// file: URI of a path, for SQLite's immutable open.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri.push_back(static_cast<char>(c));
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    return uri + "?immutable=1";
}

// No write bit for anyone counts as read-only even for root, who could write it anyway: the
// player said so with chmod.
bool IsReadOnlyFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    return (info.st_mode & 0222) == 0 || access(path.c_str(), W_OK) != 0;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string directoryPath, int busyTimeout)
    : SqlitePreferenceStore(std::move(directoryPath), Options{.busyTimeoutMs = busyTimeout}) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::string directoryPath, Options openOptions)
    : directory(std::move(directoryPath)), filePath((fs::path(directory) / FileName).string()), options(openOptions) {
    Open();
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!pending.empty() && db && persistent && !readOnly) Flush();
    if (!pending.empty() && persistent) {
        Debug::LogError(fmt::format("prefs: {} change(s) could not be saved in {} and are lost with this run",
                                    pending.size(), filePath));
    }
    Release();
}

void SqlitePreferenceStore::Open() {
    closed = false;
    std::error_code error;
    fs::create_directories(directory, error);
    if (error) {
        Debug::LogError(
            fmt::format("prefs: cannot create the save directory {}: {}; preferences are kept in memory "
                        "for this run",
                        directory, error.message()));
        OpenInMemory("the save directory cannot be created");
        return;
    }

    const bool existed = Exists(filePath);
    std::string reason;
    const OpenResult result = OpenFile(reason);
    if (result == OpenResult::Ready) return;
    if (!existed) {
        Debug::LogError(
            fmt::format("prefs: cannot create {} ({}); preferences are kept in memory for this run", filePath, reason));
        OpenInMemory("the save file cannot be created (" + reason + ")");
        return;
    }
    if (result == OpenResult::Unavailable) {
        Debug::LogError(
            fmt::format("prefs: cannot use {} right now ({}); it is left as it is and preferences are "
                        "kept in memory for this run",
                        filePath, reason));
        OpenInMemory("the save file cannot be used (" + reason + ")");
        return;
    }

    std::string movedTo;
    std::string moveError;
    if (!MoveAside(movedTo, moveError)) {
        Debug::LogError(
            fmt::format("prefs: {} is not a usable preference file ({}) and {}; preferences are kept in "
                        "memory for this run",
                        filePath, reason, moveError));
        OpenInMemory("the save file is damaged and cannot be moved aside");
        return;
    }
    Debug::LogError(
        fmt::format("prefs: {} is not a usable preference file ({}); moved it to {} and started a "
                    "fresh one",
                    filePath, reason, movedTo));

    if (OpenFile(reason) != OpenResult::Ready) {
        Debug::LogError(
            fmt::format("prefs: cannot create a fresh {} ({}); preferences are kept in memory for this "
                        "run",
                        filePath, reason));
        OpenInMemory("a fresh save file cannot be created (" + reason + ")");
    }
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenFile(std::string& reason) {
    std::error_code ignored;
    if (fs::is_directory(fs::symlink_status(filePath, ignored))) {
        reason = "it is a directory";
        return OpenResult::Unusable;
    }
    std::string why;
    if (Exists(filePath) && !LooksLikeDatabase(filePath, why)) {
        reason = std::move(why);
        return OpenResult::Unusable;
    }
    if (IsReadOnlyFile(filePath)) return OpenReadOnly(reason);

    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(filePath.c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = ErrorText(handle, rc);
        sqlite3_close(handle);
        return IsTransient(rc) ? OpenResult::Unavailable : OpenResult::Unusable;
    }
    if (sqlite3_db_readonly(handle, "main") == 1) {
        sqlite3_close(handle);
        return OpenReadOnly(reason);
    }
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, options.busyTimeoutMs);
    // Until the file proves to be ours, closing it must not fold a -wal into it (or delete it):
    // a foreign file is moved aside exactly as it was found.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Before the first read: only then does a WAL file keep its index in heap memory.
    if (options.exclusive) Execute(handle, "PRAGMA locking_mode=EXCLUSIVE");

    // Inspect before changing anything: switching the journal mode rewrites the file header.
    bool empty = false;
    rc = InspectSchema(handle, empty, why);
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        reason = std::move(why);
        return IsTransient(rc) ? OpenResult::Unavailable : OpenResult::Unusable;
    }
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    std::string mode;
    rc = Query(handle, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* row) { mode = std::string(ColumnText(row, 0)); });
    if (rc != SQLITE_OK) {
        reason = ErrorText(handle, rc);
        sqlite3_close(handle);
        return IsTransient(rc) ? OpenResult::Unavailable : OpenResult::Unusable;
    }
    if (!EqualsIgnoringCase(mode, "wal")) {
        Debug::LogWarning(
            fmt::format("prefs: {} stays in journal mode {}, not WAL; every write is still committed "
                        "before it returns, only slower",
                        filePath, mode));
    }
    rc = Execute(handle, "PRAGMA synchronous=NORMAL");
    if (rc == SQLITE_OK && empty) rc = Execute(handle, CreateTableSql);
    if (rc != SQLITE_OK) {
        reason = ErrorText(handle, rc);
        sqlite3_close(handle);
        return IsTransient(rc) ? OpenResult::Unavailable : OpenResult::Unusable;
    }
    readOnly = false;
    return Finish(handle, false, reason);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenReadOnly(std::string& reason) {
    // A WAL file whose -shm cannot be created (a read-only directory, another user's file) opens
    // only as immutable; Close() empties the log of every file we wrote, so nothing is missed.
    for (const bool immutable : {false, true}) {
        sqlite3* handle = nullptr;
        const std::string name = immutable ? FileUri(filePath) : filePath;
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(name.c_str(), &handle, flags, nullptr);
        bool empty = false;
        std::string why;
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(handle, 1);
            sqlite3_busy_timeout(handle, options.busyTimeoutMs);
            rc = InspectSchema(handle, empty, why);
        } else {
            why = ErrorText(handle, rc);
        }
        if (rc == SQLITE_OK && empty) {
            sqlite3_close(handle);
            reason = "it is read-only and holds nothing yet";
            return OpenResult::Unavailable;
        }
        if (rc == SQLITE_OK) {
            readOnly = true;
            const OpenResult result = Finish(handle, true, reason);
            if (result == OpenResult::Ready) {
                Debug::LogWarning(
                    fmt::format("prefs: {} is read-only: the game runs with what it holds, and changes "
                                "will not be kept after this run",
                                filePath));
            }
            return result;
        }
        sqlite3_close(handle);
        reason = std::move(why);
        // A damaged or foreign file is no store, read-only or not; anything else may be tried as immutable.
        if (!IsTransient(rc)) return OpenResult::Unusable;
    }
    return OpenResult::Unavailable;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Finish(sqlite3* handle, bool onlyRead, std::string& reason) {
    Statements prepared;
    int rc = Configure(handle);
    if (rc == SQLITE_OK) rc = PrepareAll(handle, prepared.All());
    if (rc != SQLITE_OK) {
        reason = ErrorText(handle, rc);
        sqlite3_close(handle);
        readOnly = false;
        return IsTransient(rc) ? OpenResult::Unavailable : OpenResult::Unusable;
    }
    db = handle;
    statements = prepared;
    persistent = true;
    readOnly = onlyRead;
    return OpenResult::Ready;
}

void SqlitePreferenceStore::OpenInMemory(std::string why) {
    fallbackProblem = std::move(why);
    persistent = false;
    readOnly = false;
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = Execute(handle, CreateTableSql);
    if (rc == SQLITE_OK) rc = Configure(handle);
    if (rc == SQLITE_OK) rc = PrepareAll(handle, statements.All());
    if (rc != SQLITE_OK) {
        Debug::LogError(fmt::format("prefs: cannot even open {} ({}); nothing will be kept", InMemoryName(),
                                    ErrorText(handle, rc)));
        sqlite3_close(handle);
        return;
    }
    db = handle;
}

bool SqlitePreferenceStore::MoveAside(std::string& movedTo, std::string& error) const {
    const std::string base = filePath + ".broken-" + TimeStamp();
    movedTo = base;
    for (int attempt = 2;
         Exists(movedTo) || Exists(movedTo + "-wal") || Exists(movedTo + "-shm") || Exists(movedTo + "-journal");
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
    for (sqlite3_stmt** statement : statements.All()) Finalize(*statement);
    if (!db) return;
    if (persistent && !readOnly) {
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

SqlitePreferenceStore::Entry SqlitePreferenceStore::ReadRow(std::string_view key) {
    Entry entry;
    if (!db) return entry;
    sqlite3_stmt* get = statements.get;
    StatementUse use(get);
    int rc = BindText(get, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) ReportFailure("read", key);
        return entry;
    }
    entry.present = true;
    entry.kind = std::string(ColumnText(get, 0));
    const int storageClass = sqlite3_column_type(get, 1);
    auto damaged = [&](std::string what) {
        entry.damaged = true;
        entry.damage = std::move(what);
    };
    auto heldAs = [&] { return fmt::format("holds {} value", StorageClassName(storageClass)); };

    if (entry.kind == IntKind) {
        if (storageClass == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(get, 1);
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
                damaged(fmt::format("holds {}, outside the 32-bit range", value));
            } else {
                entry.value = static_cast<int32_t>(value);
            }
        } else {
            std::optional<double> number;
            if (storageClass == SQLITE_FLOAT) number = sqlite3_column_double(get, 1);
            if (storageClass == SQLITE_TEXT) number = NumberText(ColumnText(get, 1));
            if (number && IsInt32(*number)) {
                entry.value = static_cast<int32_t>(*number);
                entry.otherForm = true;
            } else {
                damaged(heldAs());
            }
        }
    } else if (entry.kind == FloatKind) {
        std::optional<double> number;
        if (storageClass == SQLITE_INTEGER) number = static_cast<double>(sqlite3_column_int64(get, 1));
        if (storageClass == SQLITE_FLOAT) number = sqlite3_column_double(get, 1);
        if (storageClass == SQLITE_TEXT) {
            number = NumberText(ColumnText(get, 1));
            entry.otherForm = number.has_value();
        }
        // Narrowing a finite double beyond the float range is undefined, not infinity.
        if (!number) {
            damaged(heldAs());
        } else if (std::isfinite(*number) && std::fabs(*number) > FLT_MAX) {
            damaged(fmt::format("holds {}, outside the float range", *number));
            entry.otherForm = false;
        } else {
            entry.value = static_cast<float>(*number);
        }
    } else if (entry.kind == StringKind && storageClass == SQLITE_TEXT) {
        entry.value = std::string(ColumnText(get, 1));
    } else {
        damaged(heldAs());
    }
    return entry;
}

namespace {

template <class Entry, class Value>
Entry MakeReadable(const char* kind, Value value) {
    Entry entry;
    entry.present = true;
    entry.kind = kind;
    entry.value = std::move(value);
    return entry;
}

}  // namespace

SqlitePreferenceStore::Entry SqlitePreferenceStore::Effective(std::string_view key) {
    auto Readable = [](const char* kind, Value value) { return MakeReadable<Entry>(kind, std::move(value)); };
    // Only changes after the last DeleteAll matter; before it the file's row is what counts.
    auto last = std::find_if(pending.rbegin(), pending.rend(),
                             [](const Change& c) { return c.type == Change::Type::DeleteAll; });
    const auto from = last == pending.rend() ? pending.begin() : last.base();
    Entry entry = last == pending.rend() ? ReadRow(key) : Entry{};
    for (auto it = from; it != pending.end(); ++it) {
        const Change& change = *it;
        if (change.key != key) continue;
        const bool wasInt = entry.present && !entry.damaged && entry.kind == IntKind;
        const bool wasFloat = entry.present && !entry.damaged && entry.kind == FloatKind;
        switch (change.type) {
            case Change::Type::Set:
                entry = Readable(KindOf(change.value.index()), change.value);
                break;
            case Change::Type::AddInt: {
                const int64_t base = wasInt ? std::get<int32_t>(entry.value) : 0;
                const int64_t sum = std::clamp<int64_t>(base + change.delta, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max());
                entry = Readable(IntKind, static_cast<int32_t>(sum));
                break;
            }
            case Change::Type::AddFloat: {
                const float base = wasFloat ? std::get<float>(entry.value) : 0.0f;
                entry = Readable(FloatKind, base + std::get<float>(change.value));
                break;
            }
            case Change::Type::Delete:
            case Change::Type::DeleteAll:
                entry = Entry{};
                break;
        }
    }
    return entry;
}

void SqlitePreferenceStore::NoteRead(std::string_view key, const Entry& entry, const char* kind) {
    if (entry.damaged) {
        Debug::LogError(fmt::format("prefs: the {} entry {} in {} {}; reading the default", kind, Quoted(key), Where(),
                                    entry.damage));
        return;
    }
    if (!entry.otherForm || readOnly) return;
    Debug::LogWarning(fmt::format(
        "prefs: the {} entry {} in {} was stored in another form; it reads as {} and is "
        "rewritten as {}",
        kind, Quoted(key), Where(), std::visit([](const auto& v) { return fmt::format("{}", v); }, entry.value),
        kind == IntKind ? "an integer" : "a real"));
    Enqueue(Change{Change::Type::Set, std::string(key), entry.value, 0});
}

bool SqlitePreferenceStore::DoHasKey(std::string_view key) {
    if (!Ready()) return false;
    return Effective(key).present;
}

int32_t SqlitePreferenceStore::DoGetInt(std::string_view key, int32_t defaultValue) {
    if (!Ready()) return defaultValue;
    const Entry entry = Effective(key);
    if (!entry.present || entry.kind != IntKind) return defaultValue;
    NoteRead(key, entry, IntKind);
    return entry.damaged ? defaultValue : std::get<int32_t>(entry.value);
}

float SqlitePreferenceStore::DoGetFloat(std::string_view key, float defaultValue) {
    if (!Ready()) return defaultValue;
    const Entry entry = Effective(key);
    if (!entry.present || entry.kind != FloatKind) return defaultValue;
    NoteRead(key, entry, FloatKind);
    return entry.damaged ? defaultValue : std::get<float>(entry.value);
}

std::string SqlitePreferenceStore::DoGetString(std::string_view key, std::string_view defaultValue) {
    if (!Ready()) return std::string(defaultValue);
    Entry entry = Effective(key);
    if (!entry.present || entry.kind != StringKind) return std::string(defaultValue);
    NoteRead(key, entry, StringKind);
    return entry.damaged ? std::string(defaultValue) : std::move(std::get<std::string>(entry.value));
}

void SqlitePreferenceStore::DoSetInt(std::string_view key, int32_t value) {
    Enqueue(Change{Change::Type::Set, std::string(key), value, 0});
}

void SqlitePreferenceStore::DoSetFloat(std::string_view key, float value) {
    Enqueue(Change{Change::Type::Set, std::string(key), value, 0});
}

void SqlitePreferenceStore::DoSetString(std::string_view key, std::string_view value) {
    Enqueue(Change{Change::Type::Set, std::string(key), std::string(value), 0});
}

int32_t SqlitePreferenceStore::DoAddInt(std::string_view key, int64_t delta) {
    if (!Ready()) return 0;
    const Entry entry = Effective(key);
    const bool readable = entry.present && !entry.damaged && entry.kind == IntKind;
    const int32_t sum = SaturatingSum(key, readable ? std::get<int32_t>(entry.value) : 0, delta);
    // The change carries the delta, not the sum, so the transaction adds to what the file holds.
    Enqueue(Change{Change::Type::AddInt, std::string(key), Value(), delta});
    return sum;
}

float SqlitePreferenceStore::DoAddFloat(std::string_view key, float delta) {
    if (!Ready()) return 0.0f;
    const Entry entry = Effective(key);
    const bool readable = entry.present && !entry.damaged && entry.kind == FloatKind;
    const float base = readable ? std::get<float>(entry.value) : 0.0f;
    if (std::isnan(base + delta)) {
        Debug::LogError(
            fmt::format("prefs: adding {} to {} gives NaN; it keeps its previous value", delta, Quoted(key)));
        return base;
    }
    Enqueue(Change{Change::Type::AddFloat, std::string(key), delta, 0});
    return base + delta;
}

void SqlitePreferenceStore::DoDeleteKey(std::string_view key) {
    Enqueue(Change{Change::Type::Delete, std::string(key), Value(), 0});
}

void SqlitePreferenceStore::DoDeleteAll() { Enqueue(Change{Change::Type::DeleteAll, std::string(), Value(), 0}); }

void SqlitePreferenceStore::Enqueue(Change change) {
    if (!Ready()) {
        ReportFailure("save", change.key);
        return;
    }
    // Waiting changes stay few however long the disk stays full: a later Set or Delete of a key
    // makes every earlier change to it moot, and DeleteAll every change at all. All of them commit
    // in one transaction, so dropping the moot ones never splits a group.
    using Type = Change::Type;
    if (change.type == Type::DeleteAll) {
        pending.clear();
    } else if (change.type == Type::Set || change.type == Type::Delete) {
        std::erase_if(pending, [&](const Change& c) { return c.type != Type::DeleteAll && c.key == change.key; });
    } else if (change.type == Type::AddInt && !pending.empty() && pending.back().key == change.key &&
               pending.back().type == Type::Set && pending.back().value.index() == 0) {
        int32_t& value = std::get<int32_t>(pending.back().value);
        value = static_cast<int32_t>(std::clamp<int64_t>(
            int64_t{value} + change.delta, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        if (scopeDepth == 0) Flush();
        return;
    }
    pending.push_back(std::move(change));
    if (scopeDepth == 0) Flush();
}

int SqlitePreferenceStore::Step(sqlite3_stmt* statement) {
    StatementUse use(statement);
    const int rc = sqlite3_step(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlitePreferenceStore::Upsert(std::string_view key, const Value& value, sqlite3_stmt* set) {
    StatementUse use(set);
    int rc = BindText(set, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(set, 2, KindOf(value.index()), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        if (const auto* i = std::get_if<int32_t>(&value))
            rc = sqlite3_bind_int64(set, 3, *i);
        else if (const auto* f = std::get_if<float>(&value))
            rc = sqlite3_bind_double(set, 3, static_cast<double>(*f));
        else
            rc = BindText(set, 3, std::get<std::string>(value));
    }
    if (rc == SQLITE_OK) rc = sqlite3_step(set);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SqlitePreferenceStore::PreserveIfDamaged(std::string_view key, const char* replacingKind) {
    const Entry row = ReadRow(key);
    if (!row.present || (!row.damaged && replacingKind && row.kind == replacingKind)) return SQLITE_OK;
    int rc = Execute(db, CreateDamagedSql);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* preserve = nullptr;
    rc = sqlite3_prepare_v2(db, PreserveSql, -1, &preserve, nullptr);
    if (rc == SQLITE_OK) rc = BindText(preserve, 1, key);
    const std::string time = TimeStamp();
    if (rc == SQLITE_OK) rc = BindText(preserve, 2, time);
    if (rc == SQLITE_OK) rc = sqlite3_step(preserve);
    sqlite3_finalize(preserve);
    if (rc != SQLITE_DONE) return rc;
    Debug::LogWarning(
        fmt::format("prefs: the {} entry {} in {} {}; the old row is kept in the prefs_damaged table "
                    "before it is replaced",
                    row.kind, Quoted(key), filePath,
                    row.damaged ? row.damage
                                : fmt::format("is replaced by a {} entry", replacingKind ? replacingKind : "deleted")));
    return SQLITE_OK;
}

int SqlitePreferenceStore::Apply(const Change& change) {
    using Type = Change::Type;
    switch (change.type) {
        case Type::Set: {
            // Nearly every write replaces a readable value of its own kind, or adds a key: one
            // statement. It leaves any other row alone, for the careful path below.
            int rc = Upsert(change.key, change.value, statements.setOver);
            if (rc != SQLITE_OK || sqlite3_changes(db) > 0) return rc;
            rc = PreserveIfDamaged(change.key, KindOf(change.value.index()));
            return rc == SQLITE_OK ? Upsert(change.key, change.value, statements.set) : rc;
        }
        case Type::AddInt:
        case Type::AddFloat: {
            const bool isInt = change.type == Type::AddInt;
            const char* kind = isInt ? IntKind : FloatKind;
            const Entry row = ReadRow(change.key);
            const bool readable = row.present && !row.damaged && row.kind == kind;
            // Only a row that is about to be replaced unread is kept first.
            if (row.present && !readable) {
                const int rc = PreserveIfDamaged(change.key, kind);
                if (rc != SQLITE_OK) return rc;
            }
            if (isInt) {
                const int64_t base = readable ? std::get<int32_t>(row.value) : 0;
                const int64_t sum = std::clamp<int64_t>(base + change.delta, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max());
                return Upsert(change.key, Value(static_cast<int32_t>(sum)), statements.set);
            }
            const float sum = (readable ? std::get<float>(row.value) : 0.0f) + std::get<float>(change.value);
            return std::isnan(sum) ? SQLITE_OK : Upsert(change.key, Value(sum), statements.set);
        }
        case Type::Delete: {
            const int rc = PreserveIfDamaged(change.key, nullptr);
            if (rc != SQLITE_OK) return rc;
            StatementUse use(statements.remove);
            int step = BindText(statements.remove, 1, change.key);
            if (step == SQLITE_OK) step = sqlite3_step(statements.remove);
            return step == SQLITE_DONE ? SQLITE_OK : step;
        }
        case Type::DeleteAll: {
            StatementUse use(statements.removeAll);
            const int step = sqlite3_step(statements.removeAll);
            return step == SQLITE_DONE ? SQLITE_OK : step;
        }
    }
    return SQLITE_MISUSE;
}

bool SqlitePreferenceStore::Flush() {
    if (pending.empty()) return true;
    if (!Ready()) return false;
    if (readOnly) {
        problem = "the save file is read-only";
        return false;
    }
    int rc = Step(statements.begin);
    for (size_t i = 0; rc == SQLITE_OK && i < pending.size(); ++i) rc = Apply(pending[i]);
    if (rc == SQLITE_OK) rc = Step(statements.commit);
    if (rc == SQLITE_OK) {
        if (failing) {
            Debug::Log(fmt::format("prefs: the changes kept in memory are saved in {} now", Where()));
        }
        pending.clear();
        // What the memory fallback holds is gone with this run: never count it as saved.
        if (!persistent) wroteToMemory = true;
        failing = false;
        problem.clear();
        return true;
    }
    const std::string error = ErrorText(db, rc);
    problem = ProblemText(rc, db);
    if (sqlite3_get_autocommit(db) == 0) Step(statements.rollback);
    if (scopeDepth > 0) scopeFailed = true;
    if (!failing) {
        std::vector<std::string> keys;
        for (const Change& change : pending) {
            const std::string quoted = change.type == Change::Type::DeleteAll ? "every entry" : Quoted(change.key);
            if (std::find(keys.begin(), keys.end(), quoted) == keys.end()) keys.push_back(quoted);
        }
        Debug::LogError(
            fmt::format("prefs: cannot save {} in {}: {}; the values are kept in memory and saved again "
                        "with the next change",
                        fmt::join(keys, ", "), Where(), error));
    }
    failing = true;
    return false;
}

void SqlitePreferenceStore::DoBeginScope() {
    if (scopeDepth++ == 0) scopeFailed = false;
}

bool SqlitePreferenceStore::DoEndScope() {
    if (scopeDepth == 0) return pending.empty();
    if (--scopeDepth > 0) return !scopeFailed;
    return Flush() && !scopeFailed;
}

bool SqlitePreferenceStore::DoHasUnsavedChanges() { return !pending.empty() || wroteToMemory; }

std::string SqlitePreferenceStore::DoSaveProblem() {
    if (!pending.empty()) return problem;
    return wroteToMemory ? fallbackProblem : std::string();
}

void SqlitePreferenceStore::DoSave() {
    if (closed || !persistent || !db) return;
    if (scopeDepth == 0) Flush();
    if (readOnly) return;
    // PASSIVE never waits: with a reader elsewhere it folds in what it can and leaves the rest.
    const int rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
        Debug::LogError(fmt::format("prefs: cannot checkpoint {}: {}", filePath, ErrorText(db, rc)));
    }
}

void SqlitePreferenceStore::DoClose() {
    // The memory fallback and a read-only file have nowhere to write their entries: closing
    // them would only lose them.
    if (closed || !persistent || readOnly) return;
    if (!pending.empty() && !Flush()) {
        Debug::LogError(
            fmt::format("prefs: {} is kept open: {} change(s) still wait to be saved", filePath, pending.size()));
        return;
    }
    Release();
    closed = true;
}

}  // namespace engine
