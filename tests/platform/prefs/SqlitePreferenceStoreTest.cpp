// The file store: what lands in prefs.sqlite3, when it lands there, and what happens to a file
// that is not ours.
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "PrefsTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::SqlitePreferenceStore;
using prefs_test::Connection;
using prefs_test::FilesStartingWith;
using prefs_test::ReadBytes;
using prefs_test::ScratchDirectory;
using prefs_test::WriteBytes;

// SQLite keeps the text of a CREATE TABLE statement in sqlite_master, and one test compares that
// text with this string. Spacing and letter case therefore matter here. Other tests use it to
// build files with a valid prefs table.
const std::string Schema =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), value "
    "NOT NULL)";

class SqlitePreferenceStoreTest : public testing::Test {
protected:
    fs::path File() const { return scratch.path / "prefs.sqlite3"; }
    // Tests that hold a lock on the file pass a short timeout, so the store gives up after 20 ms
    // instead of making the test wait 2 seconds.
    std::unique_ptr<SqlitePreferenceStore> OpenStore(int busyTimeoutMs = 2000) const {
        return std::make_unique<SqlitePreferenceStore>(scratch.path.string(), busyTimeoutMs);
    }

    ScratchDirectory scratch;
};

TEST_F(SqlitePreferenceStoreTest, EntriesSurviveReopening) {
    {
        // The inner scope destroys the first store, so the second one has to get everything from
        // the file.
        auto store = OpenStore();
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("currentJob", -1);
        store->SetFloat("DASDWGGGW", 1234.5f);
        store->SetString("QVXCCUSER", "Zoë \"the hauler\"");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    // Starts after the first store is gone, so it covers the reopening alone: a valid file must
    // load without a single log line.
    LogCapture log;
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("currentJob", 7), -1);
    EXPECT_EQ(store->GetFloat("DASDWGGGW"), 1234.5f);
    EXPECT_EQ(store->GetString("QVXCCUSER"), "Zoë \"the hauler\"");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(FilesStartingWith(scratch.path, "prefs.sqlite3.broken").empty());
}

TEST_F(SqlitePreferenceStoreTest, FileHoldsTheDocumentedSchemaAndStorageClasses) {
    auto store = OpenStore();
    store->SetInt("i", 3);
    store->SetFloat("f", 0.5f);
    store->SetString("s", "text");
    // An empty string must be stored as text of length zero. NULL would break the NOT NULL rule on
    // the value column.
    store->SetString("e", "");

    // Reads through a second connection while the store is still open, so it sees only what has
    // been committed.
    Connection peek(File());
    EXPECT_EQ(peek.Text("SELECT sql FROM sqlite_master WHERE name = 'prefs'"), Schema);
    EXPECT_EQ(peek.Text("PRAGMA journal_mode"), "wal");
    // Shows the declared kind next to the storage class SQLite really used. The inner ORDER BY
    // gives the joined text a fixed order.
    EXPECT_EQ(peek.Text("SELECT group_concat(key || ':' || kind || ':' || typeof(value), ' ') FROM "
                        "(SELECT * FROM prefs ORDER BY key)"),
              "e:string:text f:float:real i:int:integer s:string:text");
    // 0.5 has an exact binary form, so its text carries no rounding digits.
    EXPECT_EQ(peek.Text("SELECT value FROM prefs WHERE key = 'f'"), "0.5");
}

TEST_F(SqlitePreferenceStoreTest, EveryWriteIsCommittedBeforeItReturns) {
    auto store = OpenStore();
    Connection peek(File());
    // Runs a new query at each call, so each call sees the latest commit. A write still waiting in
    // an open transaction would show the previous value.
    auto seen = [&] { return peek.Text("SELECT kind || '=' || value FROM prefs WHERE key = 'Coins'"); };

    store->SetInt("Coins", 10);
    EXPECT_EQ(seen(), "int=10");
    store->SetString("Coins", "ten");
    EXPECT_EQ(seen(), "string=ten");
    store->DeleteKey("Coins");
    EXPECT_EQ(seen(), "<none>");
    store->SetFloat("Coins", 1.25f);
    EXPECT_EQ(seen(), "float=1.25");
    store->DeleteAll();
    EXPECT_EQ(peek.Text("SELECT count(*) FROM prefs"), "0");
}

TEST_F(SqlitePreferenceStoreTest, CreatesTheDirectoryTree) {
    const fs::path nested = scratch.path / "a" / "b" / "haulway";
    SqlitePreferenceStore store(nested.string());
    store.SetInt("k", 1);
    // Neither "a" nor "b" existed before, so the store had to create each level of the path.
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.FilePath(), (nested / "prefs.sqlite3").string());
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite3"));
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsANewStore) {
    // SQLite treats a file of zero bytes as an empty database, so this is a first start and not a
    // broken file: nothing is logged or moved.
    WriteBytes(File(), "");
    LogCapture log;
    auto store = OpenStore();
    store->SetInt("k", 1);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(FilesStartingWith(scratch.path, "prefs.sqlite3.broken").empty());
}

TEST_F(SqlitePreferenceStoreTest, CloseAndSaveFoldTheLogIntoTheMainFile) {
    auto store = OpenStore();
    store->SetInt("saved", 1);
    store->Save();
    // The main file alone, without its -wal, must already hold the entry.
    fs::copy_file(File(), scratch.path / "copy-after-save.sqlite3");
    // The copy has a new name and no log beside it, so the row can only come from the main file.
    // If Save left the entry in the -wal, this would find no table or no row.
    EXPECT_EQ(Connection(scratch.path / "copy-after-save.sqlite3").Text("SELECT value FROM prefs"), "1");

    store->SetInt("closed", 2);
    store->Close();
    // The log may be gone or may remain with zero length. The existence check comes first because
    // file_size throws when the file is missing.
    EXPECT_FALSE(fs::exists(scratch.path / "prefs.sqlite3-wal") &&
                 fs::file_size(scratch.path / "prefs.sqlite3-wal") > 0);
    fs::copy_file(File(), scratch.path / "copy-after-close.sqlite3");
    EXPECT_EQ(
        Connection(scratch.path / "copy-after-close.sqlite3").Text("SELECT value FROM prefs WHERE key = 'closed'"),
        "2");

    // A write after Close (a late OnApplicationQuit) still reaches the file.
    LogCapture log;
    store->SetInt("late", 3);
    EXPECT_TRUE(log.Lines().empty());
    // Destroys the store before the next one opens the file, so the late value has to come from
    // disk.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("late"), 3);
}

// A file that is not ours: the table of what can be found at prefs.sqlite3.
struct ForeignFile {
    const char* name;
    // An empty reason fits any line, because searching for an empty string succeeds at position 0.
    // The damaged database uses that to leave its wording open.
    const char* reason;  // a part of the logged reason
    std::function<void(const fs::path&)> make;
};

void PrintTo(const ForeignFile& value, std::ostream* out) { *out << value.name; }

// The connection closes on return, so the file is complete before the test reads its bytes.
void MakeDatabase(const fs::path& file, const std::string& sql) {
    Connection foreign(file);
    foreign.Exec(sql);
}

const ForeignFile ForeignFiles[] = {
    {"Garbage", "not a database",
     [](const fs::path& file) { WriteBytes(file, std::string(3000, 'G') + "not a database at all\n"); }},
    {"ShortGarbage", "not a database", [](const fs::path& file) { WriteBytes(file, "oops"); }},
    {"OtherTable", "\"settings\"",
     [](const fs::path& file) { MakeDatabase(file, "CREATE TABLE settings (name TEXT, value INTEGER);"); }},
    {"PrefsWithOtherColumns", "has the columns (key TEXT, value)",
     [](const fs::path& file) {
         MakeDatabase(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1);");
     }},
    {"PrefsWithoutNotNull", "has the columns",
     [](const fs::path& file) {
         // Has the right column names but lacks NOT NULL on kind, so comparing names alone would
         // not tell it from the real table.
         MakeDatabase(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT, value NOT NULL);");
     }},
    {"PrefsAndAnExtraTable", "\"players\"",
     [](const fs::path& file) { MakeDatabase(file, Schema + "; CREATE TABLE players (id INTEGER);"); }},
    {"PrefsWithATrigger", "trigger",
     [](const fs::path& file) {
         // The table itself is exactly right here, but the trigger would empty it after each
         // insert. The check must look at more than tables.
         MakeDatabase(file, Schema + "; CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     }},
    {"DamagedDatabase", "",
     [](const fs::path& file) {
         {
             Connection good(file);
             // One transaction around all the inserts, so they are committed together and not one
             // by one.
             good.Exec("BEGIN; " + Schema + "; INSERT INTO prefs VALUES ('a', 'int', 1);");
             for (int i = 0; i < 200; ++i) {
                 good.Exec("INSERT INTO prefs VALUES ('k" + std::to_string(i) + "', 'string', '" +
                           std::string(200, 'x') + "');");
             }
             good.Exec("COMMIT");
         }
         std::string bytes = ReadBytes(file);
         // Leave the header and the schema page, scribble over the table's pages.
         for (size_t i = 4096 * 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(file, bytes);
     }},
};

// Reuses File and OpenStore from the SQLite fixture and adds one row of the table as the
// parameter.
class SqliteForeignFileTest : public SqlitePreferenceStoreTest, public testing::WithParamInterface<ForeignFile> {};

TEST_P(SqliteForeignFileTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
    GetParam().make(File());
    // Taken before the store sees the file, so the comparison below proves that inspecting and
    // moving it changed no byte.
    const std::string original = ReadBytes(File());

    LogCapture log;
    auto store = OpenStore();
    // Exactly one error for the whole event, and it has to name the original path, the reason and
    // the new place, so that a player can find the old file.
    ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
    const std::string& line = log.Lines()[0].text;
    EXPECT_NE(line.find(File().string()), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().reason), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to"), std::string::npos) << line;

    const auto moved = FilesStartingWith(scratch.path, "prefs.sqlite3.broken-");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), original);
    EXPECT_NE(line.find(moved[0].string()), std::string::npos) << line;
    // prefs.sqlite3.broken-20261223T064512
    EXPECT_EQ(moved[0].filename().string().size(), std::string("prefs.sqlite3.broken-20261223T064512").size());

    EXPECT_TRUE(store->IsPersistent());
    store->SetString("after", "fresh");
    store.reset();
    // Drops the error from the first opening, so that the check below speaks for the second
    // opening alone.
    log.Clear();
    EXPECT_EQ(OpenStore()->GetString("after"), "fresh");
    EXPECT_TRUE(log.Lines().empty());
    // Still one moved file: the fresh store is recognised as valid and not moved aside in turn.
    EXPECT_EQ(FilesStartingWith(scratch.path, "prefs.sqlite3.broken-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteForeignFileTest, testing::ValuesIn(ForeignFiles),
                         [](const testing::TestParamInfo<ForeignFile>& testInfo) { return testInfo.param.name; });

// The -wal and -shm files belong to the database beside them. Left behind, they would sit next to
// the fresh file under its own name.
TEST_F(SqlitePreferenceStoreTest, SideFilesTravelWithTheBrokenFile) {
    WriteBytes(File(), std::string(5000, 'G'));
    WriteBytes(scratch.path / "prefs.sqlite3-wal", "old log");
    WriteBytes(scratch.path / "prefs.sqlite3-shm", "old shm");
    auto store = OpenStore();
    store->SetInt("k", 1);

    const auto moved = FilesStartingWith(scratch.path, "prefs.sqlite3.broken-");
    ASSERT_EQ(moved.size(), 3u);
    // The list is sorted and the main file's name is the beginning of the other two, so it comes
    // first. The side files are found by adding their suffix to the new name.
    EXPECT_EQ(ReadBytes(moved[0]), std::string(5000, 'G'));
    EXPECT_EQ(ReadBytes(moved[0].string() + "-shm"), "old shm");
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "old log");
    EXPECT_EQ(store->GetInt("k"), 1);
}

TEST_F(SqlitePreferenceStoreTest, AForeignDatabaseKeepsItsUncheckpointedLog) {
    // Another program's WAL database, left as a crash leaves it: the newest rows only in -wal.
    const fs::path elsewhere = scratch.path / "other";
    fs::create_directories(elsewhere);
    {
        Connection writer(elsewhere / "db");
        // Automatic checkpoints are switched off so that the table and its row stay in the log and
        // never reach the main file.
        writer.Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE notes (text TEXT);");
        writer.Exec("INSERT INTO notes VALUES ('only in the log');");
        // Copies while the writer is still open. Closing the last connection would fold the log
        // into the main file and delete it, and the case would be gone.
        fs::copy_file(elsewhere / "db", File());
        fs::copy_file(elsewhere / "db-wal", scratch.path / "prefs.sqlite3-wal");
    }
    const std::string mainBytes = ReadBytes(File());
    const std::string logBytes = ReadBytes(scratch.path / "prefs.sqlite3-wal");

    auto store = OpenStore();
    const auto moved = FilesStartingWith(scratch.path, "prefs.sqlite3.broken-");
    // At least the main file and its log. SQLite creates an -shm file when it opens a WAL
    // database, so a third one may be present.
    ASSERT_GE(moved.size(), 2u);
    EXPECT_EQ(ReadBytes(moved[0]), mainBytes);
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), logBytes);
    // Comes after the byte comparisons because opening the database may change its files. SQLite
    // finds the log by the main file's name plus "-wal", so the row appears only if both were
    // renamed alike.
    EXPECT_EQ(Connection(moved[0]).Text("SELECT text FROM notes"), "only in the log");
    EXPECT_TRUE(store->IsPersistent());
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileBesideALeftoverLogIsMovedAside) {
    WriteBytes(File(), "");
    // The leftover log is what sets this apart from a plain empty file, which is simply taken as a
    // new store. Starting a new database here would put it next to a log that is not its own.
    WriteBytes(scratch.path / "prefs.sqlite3-wal", "log without its database");
    auto store = OpenStore();
    const auto moved = FilesStartingWith(scratch.path, "prefs.sqlite3.broken-");
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "log without its database");
    EXPECT_TRUE(store->IsPersistent());
}

TEST_F(SqlitePreferenceStoreTest, TwoBreakagesInOneSecondNeverOverwriteEachOther) {
    for (const char* garbage : {"first garbage", "second garbage"}) {
        WriteBytes(File(), std::string(600, '#') + garbage);
        // Opens and closes a store in each round, which moves the garbage aside and leaves a fresh
        // file. The next round overwrites that file with other garbage. Both rounds normally fall
        // within one second, so the time stamp alone cannot keep the two names apart.
        SqlitePreferenceStore store(scratch.path.string());
    }
    const auto moved = FilesStartingWith(scratch.path, "prefs.sqlite3.broken-");
    ASSERT_EQ(moved.size(), 2u);
    // The texts differ only in their last words, so equal contents would mean that one file was
    // lost and the other kept twice.
    EXPECT_NE(ReadBytes(moved[0]), ReadBytes(moved[1]));
}

TEST_F(SqlitePreferenceStoreTest, ADirectoryInTheFilesPlaceIsMovedAside) {
    fs::create_directories(File() / "inside");
    WriteBytes(File() / "inside" / "keep.txt", "keep");
    LogCapture log;
    auto store = OpenStore();
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    const auto moved = FilesStartingWith(scratch.path, "prefs.sqlite3.broken-");
    ASSERT_EQ(moved.size(), 1u);
    // The directory is moved whole, with its contents at the same relative path, and a regular
    // file can then take its place.
    EXPECT_EQ(ReadBytes(moved[0] / "inside" / "keep.txt"), "keep");
    EXPECT_TRUE(store->IsPersistent());
}

TEST_F(SqlitePreferenceStoreTest, AFileBusyInAnotherProcessIsLeftAloneForThisRun) {
    {
        Connection other(File());
        other.Exec(Schema + "; INSERT INTO prefs VALUES ('Coins', 'int', 500);");
    }
    const std::string original = ReadBytes(File());
    {
        Connection holder(File());
        // This file is in SQLite's default rollback-journal mode, where an exclusive lock keeps
        // readers out as well. The store cannot even look at the tables, so it cannot tell whether
        // the file is its own.
        holder.Exec("BEGIN EXCLUSIVE");
        LogCapture log;
        auto store = OpenStore(/*busyTimeoutMs=*/20);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_TRUE(log.ContainsSubstring("left as it is")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
        store->SetInt("Coins", 1);  // kept in memory only
        EXPECT_EQ(store->GetInt("Coins"), 1);
        holder.Exec("ROLLBACK");
    }
    // Being busy is no sign of damage, so the file is neither moved nor altered, not even switched
    // to WAL mode.
    EXPECT_EQ(ReadBytes(File()), original);
    EXPECT_TRUE(FilesStartingWith(scratch.path, "prefs.sqlite3.broken").empty());
    // Once the lock is gone, a new store reads the old 500. The 1 written during the busy run was
    // never carried over to the file.
    EXPECT_EQ(OpenStore()->GetInt("Coins"), 500);
}

TEST_F(SqlitePreferenceStoreTest, AWriteThatCannotBeCommittedIsReportedKeptAndRetried) {
    auto store = OpenStore(/*busyTimeoutMs=*/20);
    store->SetInt("Coins", 1);
    Connection holder(File());
    // The store has put the file in WAL mode, where this lock stops other writers but not readers.
    // The store's writes fail while its reads, and the query through the holder below, still work.
    holder.Exec("BEGIN IMMEDIATE");  // another process is in the middle of a write
    {
        LogCapture log;
        store->SetInt("Coins", 2);
        store->SetInt("Coins", 3);  // still failing: no second line
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1);
        EXPECT_TRUE(log.ContainsSubstring("cannot save \"Coins\" in " + File().string())) << log.Lines()[0].text;
    }
    EXPECT_EQ(store->GetInt("Coins"), 3) << "the value lives on in memory";
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->SaveProblem(), "the save file is in use by another program");
    // The file keeps the last committed value while the store already answers 3, so the two differ
    // until a save succeeds.
    EXPECT_EQ(holder.Text("SELECT value FROM prefs WHERE key = 'Coins'"), "1");
    holder.Exec("ROLLBACK");
    // Writes the newest pending value. The 2 that failed earlier has been replaced by 3 and never
    // reaches the file.
    store->Save();  // the retry
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(holder.Text("SELECT value FROM prefs WHERE key = 'Coins'"), "3");
}

TEST_F(SqlitePreferenceStoreTest, AnUnusableDirectoryFallsBackToMemory) {
    WriteBytes(scratch.path / "file", "x");
    LogCapture log;
    // The path runs through a regular file, so the directory cannot be created. The constructor
    // does not fail; the store logs one error and works in memory for its lifetime.
    SqlitePreferenceStore store((scratch.path / "file" / "haulway").string());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
    EXPECT_TRUE(log.ContainsSubstring((scratch.path / "file" / "haulway").string()));
    store.SetString("name", "still works");
    EXPECT_EQ(store.GetString("name"), "still works");
    // The file in the way is left untouched, unlike a foreign file found at the database's own
    // path.
    EXPECT_EQ(ReadBytes(scratch.path / "file"), "x");
}

// Entries someone edited by hand with the sqlite3 tool.
struct HandEdit {
    const char* name;
    const char* kind;
    // Goes into the INSERT statement as it stands, so a text value has to bring its own single
    // quotes.
    const char* value;   // an SQL literal
    const char* read;    // "int", "float" or "string": the getter the game uses
    const char* logged;  // a part of the error line; empty when the entry reads fine
    // A double holds each 32-bit integer exactly, so one field serves both the int and the float
    // rows.
    double fine;         // what a fine entry reads as
};

void PrintTo(const HandEdit& value, std::ostream* out) { *out << value.name; }

// The value column has no declared type, so SQLite keeps each literal in the class it was written
// in. The integers sit right at the limits: 2147483647 is read, 2147483648 is refused. Text in a
// float entry is judged by content: '1e300' counts as a number that is too large, 'x' as plain
// text.
const HandEdit HandEdits[] = {
    {"IntAboveRange", "int", "2147483648", "int", "outside the 32-bit range", 0},
    {"IntBelowRange", "int", "-2147483649", "int", "outside the 32-bit range", 0},
    {"IntHoldingText", "int", "'twelve'", "int", "holds a text value", 0},
    {"IntHoldingReal", "int", "1.5", "int", "holds a real value", 0},
    {"FloatBeyondRange", "float", "1e300", "float", "outside the float range", 0},
    {"FloatHoldingText", "float", "'x'", "float", "holds a text value", 0},
    {"FloatHoldingNumberTextBeyondRange", "float", "'1e300'", "float", "outside the float range", 0},
    {"StringHoldingInteger", "string", "42", "string", "holds an integer value", 0},
    {"StringHoldingBlob", "string", "X'00FF'", "string", "holds a blob value", 0},
    {"IntAtTheTopOfTheRange", "int", "2147483647", "int", "", 2147483647.0},
    {"FloatHoldingAnInteger", "float", "3", "float", "", 3.0},
};

class SqliteHandEditTest : public SqlitePreferenceStoreTest, public testing::WithParamInterface<HandEdit> {};

TEST_P(SqliteHandEditTest, ReadsDefensively) {
    const HandEdit& edit = GetParam();
    // Opened before the edit, so the row arrives while the store is running and the getter must
    // still notice it.
    auto store = OpenStore();
    {
        Connection editor(File());
        editor.Exec(std::string("INSERT INTO prefs VALUES ('edited', '") + edit.kind + "', " + edit.value + ");");
    }
    LogCapture log;
    const std::string read = edit.read;
    // An empty expected message marks the rows that should read without complaint.
    const bool damaged = *edit.logged != '\0';
    for (int i = 0; i < 2; ++i) {
        if (read == "int") {
            // A damaged entry gives the caller's default, -9, and not a clamped or truncated
            // number: 2147483648 does not become 2147483647, and 1.5 does not become 1.
            EXPECT_EQ(store->GetInt("edited", -9), damaged ? -9 : static_cast<int32_t>(edit.fine));
        } else if (read == "float") {
            EXPECT_EQ(store->GetFloat("edited", -9.0f), damaged ? -9.0f : static_cast<float>(edit.fine));
        } else {
            // Both string rows in the table are damaged, so the default is the only right answer
            // here. A string row that reads fine would need a value of its own to compare with.
            EXPECT_EQ(store->GetString("edited", "default"), "default");
        }
    }
    if (damaged) {
        // One line per read, so a damaged entry never goes quiet.
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 2);
        EXPECT_NE(log.Lines()[0].text.find(edit.logged), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("\"edited\""), std::string::npos) << log.Lines()[0].text;
    } else {
        EXPECT_TRUE(log.Lines().empty());
    }
    // The damaged row is neither deleted nor hidden: the key still exists after the failed reads.
    EXPECT_TRUE(store->HasKey("edited"));
}

INSTANTIATE_TEST_SUITE_P(Edits, SqliteHandEditTest, testing::ValuesIn(HandEdits),
                         [](const testing::TestParamInfo<HandEdit>& testInfo) { return testInfo.param.name; });

}  // namespace
