// What keeps a player's progress whole: writes grouped into one transaction, failed writes kept
// and retried, additions that no other writer can undo, read-only files that stay where they
// are, values in another form read rather than lost.
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PrefsTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/FaultyVfs.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::SqlitePreferenceStore;
using prefs_test::Connection;
using prefs_test::FilesStartingWith;
using prefs_test::ReadBytes;
using prefs_test::ScratchDirectory;
using testsupport::FaultyVfs;

// GoogleTest builds a new fixture object for each test, so the tests do not share a scratch
// directory. Stores and connections are locals of the test bodies and are gone before scratch is
// destroyed.
class SqliteSaveSafetyTest : public testing::Test {
protected:
    // The store is handed the directory alone and picks the file name itself, so this name has to
    // match its choice or the checks would look at another file.
    fs::path File() const { return scratch.path / "prefs.sqlite3"; }
    // Handing back a unique_ptr lets a test choose the moment of closing, by reset() or by the end
    // of a block, before it looks at the file.
    std::unique_ptr<SqlitePreferenceStore> OpenStore(SqlitePreferenceStore::Options options = {}) const {
        return std::make_unique<SqlitePreferenceStore>(scratch.path.string(), options);
    }
    // What the file holds for key, read by another connection once the store is gone.
    std::string Stored(const std::string& key, const std::string& column = "value") {
        // Opened read-only so that the check cannot create or change the file it judges. Both
        // arguments are pasted into the SQL: column may therefore be an expression such as
        // typeof(value), and key must hold no quote.
        Connection reader(File(), SQLITE_OPEN_READONLY);
        return reader.Text("SELECT " + column + " FROM prefs WHERE key = '" + key + "'");
    }

    ScratchDirectory scratch;
};

// A delivery as the job runner saves it: the mark, the current job, the pay and the points.
void Deliver(PreferenceStore& store) {
    // Commit() is not called here, so the end of the scope closes the group and its result goes
    // unreported. Callers learn the outcome from the file.
    PreferenceStore::WriteScope scope(store);
    store.SetString("job1", "true");
    store.SetInt("currentJob", -1);
    store.AddInt("money", 360);
    store.AddInt("points", 60);
}

TEST_F(SqliteSaveSafetyTest, AScopeCommitsAsOneTransaction) {
    auto store = OpenStore();
    // Written outside any scope, so it is in the file at once. It is the one row the count below
    // finds while the scope is still open.
    store->SetInt("currentJob", 1);
    {
        PreferenceStore::WriteScope scope(*store);
        store->SetString("job1", "true");
        store->AddInt("money", 360);
        store->AddInt("money", 40);
        // A missing key adds up from 0: 0 + 360 + 40 = 400, though nothing has been committed yet.
        EXPECT_EQ(store->GetInt("money"), 400) << "reads inside the scope see its writes";
        // A second connection sees committed data only, which makes it the witness for what has
        // really reached the file.
        Connection other(File());
        EXPECT_EQ(other.Text("SELECT count(*) FROM prefs"), "1") << "nothing reaches the file before the scope ends";
        {
            PreferenceStore::WriteScope inner(*store);
            store->SetInt("currentJob", -1);
            // An inner Commit() reports true although nothing is in the file yet; it leaves the
            // writing to the outer scope. The other connection still reads 1, not -1, right after
            // it.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'currentJob'"), "1") << "an inner scope waits";
        EXPECT_TRUE(scope.Commit());
        EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'money'"), "400");
        EXPECT_EQ(other.Text("SELECT value FROM prefs WHERE key = 'currentJob'"), "-1");
    }
}

// The full disk, as SQLite sees it: every write fails with SQLITE_FULL.
class SqliteFullDiskTest : public SqliteSaveSafetyTest {
protected:
    // The faulty layer has to be in place before a store opens its file. A failed ASSERT here
    // makes GoogleTest skip the test body, so no test runs against an ordinary disk by mistake.
    void SetUp() override { ASSERT_TRUE(FaultyVfs::Install()); }
    // Runs after the body's stores have been destroyed, so none still has a file open through the
    // layer when it is uninstalled.
    void TearDown() override {
        FaultyVfs::Reset();
        FaultyVfs::Uninstall();
    }
};

// Follows one delivery through failure, further play and a later retry, in both locking modes. The
// amounts trace it: 1000 + 360 = 1360 while the disk is full, + 10 = 1370, and that sum is what
// the retry must save.
TEST_F(SqliteFullDiskTest, AFailedDeliveryIsKeptWholeInMemoryAndSavedWhenThereIsRoom) {
    for (const bool exclusive : {false, true}) {
        SCOPED_TRACE(exclusive ? "exclusive" : "shared");
        // Both rounds share one scratch directory, so the second must not start from the first
        // one's money. Removing a file that is not there is no error, which covers the first
        // round.
        fs::remove(File());
        auto store = OpenStore({.exclusive = exclusive});
        store->SetInt("currentJob", 1);
        store->SetInt("money", 1000);
        FaultyVfs::FailWritesAfter(1);  // the disk fills up in the middle of the delivery
        // Starts as true so that the EXPECT_FALSE below can pass only through what Commit()
        // returned.
        bool saved = true;
        {
            LogCapture log;
            PreferenceStore::WriteScope scope(*store);
            store->SetString("job1", "true");
            store->SetInt("currentJob", -1);
            store->AddInt("money", 360);
            saved = scope.Commit();
            // Three writes were lost together, yet the log holds one error: the failure is told
            // per commit, not per key.
            EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
            EXPECT_TRUE(log.ContainsSubstring("database or disk is full")) << log.Lines().at(0).text;
        }
        EXPECT_FALSE(saved);
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_EQ(store->SaveProblem(), "the disk is full");
        // The player keeps playing with what was earned.
        EXPECT_EQ(store->GetInt("money"), 1360);
        EXPECT_EQ(store->GetString("job1"), "true");
        // An addition made while the earlier ones are still unsaved builds on the value in memory,
        // not on the 1000 in the file.
        store->AddInt("money", 10);
        EXPECT_EQ(store->GetInt("money"), 1370);

        FaultyVfs::Reset();  // room again
        store->Save();
        EXPECT_FALSE(store->HasUnsavedChanges());
        EXPECT_EQ(store->SaveProblem(), "");
        // The store must be closed before Stored() reads, since in the exclusive round it would
        // keep other connections out.
        store.reset();
        EXPECT_EQ(Stored("money"), "1370");
        EXPECT_EQ(Stored("job1"), "true");
        EXPECT_EQ(Stored("currentJob"), "-1");
    }
}

// First measures how many writes a delivery makes from opening to closing, then repeats it once
// for each possible point of failure. The delivery's keys are compared together, because a mix of
// old and new values is the result that must not occur.
TEST_F(SqliteFullDiskTest, ADiskFullAtEveryWriteLeavesTheFileAsItWasAtEveryStep) {
    // Fail from the Nth write on, for every N a delivery reaches: the file holds either no part
    // of the delivery or all of it.
    auto probe = OpenStore({.exclusive = true});
    probe->SetInt("money", 100);
    probe.reset();
    FaultyVfs::Reset();
    {
        auto store = OpenStore({.exclusive = true});
        Deliver(*store);
    }
    // Read after the store has closed, so writes made while closing are counted and get their turn
    // to fail too.
    const long writes = FaultyVfs::Writes();
    // With a count of zero the loop below would run no rounds and the test would pass without
    // checking anything.
    ASSERT_GT(writes, 0);
    for (long n = 0; n < writes; ++n) {
        SCOPED_TRACE(n);
        fs::remove(File());
        { OpenStore({.exclusive = true})->SetInt("money", 100); }
        // Set after the seeding and before the store reopens, so the failure can strike during
        // opening, the delivery or closing.
        FaultyVfs::FailWritesAfter(n);
        {
            LogCapture quiet;
            // Declared after the log capture and so destroyed before it, which keeps messages from
            // closing inside the capture.
            auto store = OpenStore({.exclusive = true});
            Deliver(*store);
        }
        // The disk works again before the check opens the file, so a failure seen below comes from
        // the delivery and not from the checking connection.
        FaultyVfs::Reset();
        Connection check(File());
        EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
        const std::string money = check.Text("SELECT value FROM prefs WHERE key = 'money'");
        const std::string job = check.Text("SELECT value FROM prefs WHERE key = 'job1'");
        const std::string points = check.Text("SELECT value FROM prefs WHERE key = 'points'");
        // The job mark tells which side of the commit the file is on. With it, money is 100 + 360
        // = 460 and points 60; without it, money is the seeded 100 and points, which the seed
        // never wrote, has no row.
        if (job == "true") {
            EXPECT_EQ(money, "460");
            EXPECT_EQ(points, "60");
        } else {
            EXPECT_EQ(money, "100");
            EXPECT_EQ(points, "<none>");
        }
    }
}

// Six processes each add 1 forty times to the same key, so the file must end at 6 * 40 = 240. An
// addition worked out from a stale value would overwrite another process's and leave less.
TEST_F(SqliteSaveSafetyTest, AdditionsFromSeveralProcessesLoseNothing) {
    { OpenStore()->SetInt("money", 0); }
    constexpr int kProcesses = 6;
    constexpr int kAdds = 40;
    for (int p = 0; p < kProcesses; ++p) {
        // The seeding store is already closed at this point: an SQLite connection must not be
        // carried across fork(), so each child opens its own.
        if (fork() == 0) {
            int failures = 0;
            {
                LogCapture quiet;
                // Six writers compete for one lock. The long timeout lets a child wait its turn
                // instead of giving up and failing the test for slowness.
                SqlitePreferenceStore store(scratch.path.string(),
                                            SqlitePreferenceStore::Options{.busyTimeoutMs = 20000});
                for (int i = 0; i < kAdds; ++i) store.AddInt("money", 1);
                failures = store.HasUnsavedChanges() ? 1 : 0;
            }
            // Leaves without running the test framework's exit code or the fixture's destructor,
            // which belong to the parent. Since _exit() runs no destructors, the block above has
            // to close the store first.
            _exit(failures);
        }
    }
    for (int p = 0; p < kProcesses; ++p) {
        int status = 0;
        // Waits for whichever child ends next; one call per child means they have all finished
        // before the total is read. WIFEXITED also catches a child killed by a signal.
        wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Stored("money"), std::to_string(kProcesses * kAdds));
}

// A read-only save is still a good save: its values are served and changes live in memory for the
// run. The bytes taken before opening are compared at the end to show that nothing was written.
TEST_F(SqliteSaveSafetyTest, AReadOnlyFileIsReadKeptInPlaceAndNeverWritten) {
    {
        auto store = OpenStore();
        store->SetInt("money", 5000);
        store->SetString("job3", "true");
    }
    ASSERT_EQ(chmod(File().c_str(), 0444), 0);
    const std::string before = ReadBytes(File());
    {
        LogCapture log;
        auto store = OpenStore({.exclusive = true});
        // Being read-only does not make the store count as non-persistent; the two states are
        // reported separately.
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(store->IsReadOnly());
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);
        ASSERT_EQ(log.CountLevel(LogLevel::Warning), 1);
        EXPECT_TRUE(log.ContainsSubstring("read-only")) << log.Lines().at(0).text;
        EXPECT_EQ(store->GetInt("money"), 5000);
        EXPECT_EQ(store->GetString("job3"), "true");
        store->AddInt("money", 360);  // this run only
        EXPECT_EQ(store->GetInt("money"), 5360);
        EXPECT_TRUE(store->HasUnsavedChanges());
        EXPECT_EQ(store->SaveProblem(), "the save file is read-only");
        // Both calls meet the same unsaved change again, and neither may add a second warning.
        store->Save();
        store->Close();
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << "said once";
    }
    // A file that cannot be written must not be mistaken for a damaged one and moved aside under
    // the broken name.
    EXPECT_TRUE(FilesStartingWith(scratch.path, "prefs.sqlite3.broken").empty());
    EXPECT_EQ(ReadBytes(File()), before);
    chmod(File().c_str(), 0644);
}

struct OtherForm {
    const char* name;
    const char* kind;
    const char* value;  // an SQL literal
    double reads;       // through the reader of `kind`
    // The type name SQLite's typeof() gives for the value after the rewrite.
    const char* rewrittenAs;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as OtherForm.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const OtherForm& value, std::ostream* out) { *out << value.name; }

const OtherForm OtherForms[] = {
    {"IntAsText", "int", "'5000'", 5000, "integer"},
    {"IntAsReal", "int", "5000.0", 5000, "integer"},
    {"IntAsTextWithBlanks", "int", "' -12 '", -12, "integer"},
    {"FloatAsText", "float", "'2.5'", 2.5, "real"},
};

class SqliteOtherFormTest : public SqliteSaveSafetyTest, public testing::WithParamInterface<OtherForm> {};

// Puts a number in the wrong storage form into the file and reads it twice. For the float row no
// write follows, so the change of form seen at the end comes from reading alone.
TEST_P(SqliteOtherFormTest, ReadsAsTheNumberAndIsRewrittenInItsOwnForm) {
    const OtherForm& form = GetParam();
    { OpenStore(); }
    {
        Connection editor(File());
        editor.Exec(std::string("INSERT INTO prefs VALUES ('money', '") + form.kind + "', " + form.value + ")");
    }
    auto store = OpenStore();
    LogCapture log;
    // The first read meets the foreign form and warns; the second must find it already put right,
    // or the log would hold two lines. The default of -1 matches none of the table's values, so
    // falling back to it would show.
    for (int i = 0; i < 2; ++i) {
        if (std::string(form.kind) == "int") {
            EXPECT_EQ(store->GetInt("money", -1), static_cast<int32_t>(form.reads));
        } else {
            EXPECT_EQ(store->GetFloat("money", -1), static_cast<float>(form.reads));
        }
    }
    ASSERT_EQ(log.Lines().size(), 1u) << "one line, then the entry is in its own form";
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_TRUE(log.ContainsSubstring("\"money\""));
    // The addition must start from the number that was read: 5000 + 360 = 5360, and -12 + 360 =
    // 348.
    if (std::string(form.kind) == "int") {
        EXPECT_EQ(store->AddInt("money", 360), static_cast<int32_t>(form.reads) + 360);
    }
    store.reset();
    EXPECT_EQ(Stored("money", "typeof(value)"), form.rewrittenAs);
}

// Names each test after its table row. GoogleTest needs these names to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Forms, SqliteOtherFormTest, testing::ValuesIn(OtherForms),
                         [](const testing::TestParamInfo<OtherForm>& param) { return param.param.name; });

TEST_F(SqliteSaveSafetyTest, AnUnreadableOrOtherKindRowIsKeptBeforeAWriteReplacesIt) {
    { OpenStore(); }
    {
        Connection editor(File());
        // Three ways a row can fail its caller: a blob under the int kind, a string where an
        // addition wants an int, and text under the int kind that is no number.
        editor.Exec(
            "INSERT INTO prefs VALUES ('money', 'int', X'00FF');"
            "INSERT INTO prefs VALUES ('points', 'string', '5000');"
            "INSERT INTO prefs VALUES ('name', 'int', 'not a number');");
    }
    auto store = OpenStore();
    LogCapture log;
    EXPECT_EQ(store->GetInt("money", 7), 7);
    // The unreadable value counts as 0, not as the default of 7 used by the read before: 0 + 360 =
    // 360.
    EXPECT_EQ(store->AddInt("money", 360), 360);
    store->AddInt("points", 60);
    // Deleting loses a value as surely as overwriting does, so the row is copied to prefs_damaged
    // first here as well.
    store->DeleteKey("name");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 3);
    EXPECT_TRUE(log.ContainsSubstring("prefs_damaged"));
    store.reset();

    Connection check(File(), SQLITE_OPEN_READONLY);
    EXPECT_EQ(check.Text("SELECT count(*) FROM prefs_damaged"), "3");
    // Compared as hex because the blob begins with a zero byte, which would not survive being read
    // as text.
    EXPECT_EQ(check.Text("SELECT hex(value) FROM prefs_damaged WHERE key = 'money'"), "00FF");
    EXPECT_EQ(check.Text("SELECT kind || ':' || value FROM prefs_damaged WHERE key = 'points'"), "string:5000");
    EXPECT_EQ(check.Text("SELECT value FROM prefs_damaged WHERE key = 'name'"), "not a number");
    EXPECT_NE(check.Text("SELECT time FROM prefs_damaged WHERE key = 'money'"), "");
    EXPECT_EQ(check.Text("SELECT value FROM prefs WHERE key = 'money'"), "360");
    // The file with its extra table still opens as ours.
    auto again = OpenStore();
    EXPECT_EQ(again->GetInt("money"), 360);
    EXPECT_TRUE(FilesStartingWith(scratch.path, "prefs.sqlite3.broken").empty());
}

// A set replaces a readable row of its own kind in one statement; every other row it meets is
// kept in prefs_damaged first, except one in another numeric form, which reads fine and is
// simply rewritten.
TEST_F(SqliteSaveSafetyTest, ASetKeepsEveryRowItCannotReadAsItsOwnKindBeforeReplacingIt) {
    // One row to plant and one set to apply to it. "wide" is 2^40, too large for int32_t, and
    // "huge" at 1e39 is past the largest float, so both have the right kind and still cannot be
    // read.
    struct Case {
        const char* key;
        const char* kindAndValue;  // the row an editor left, as SQL
        char sets;                 // 'i' SetInt(5), 'f' SetFloat(2.5), 's' SetString("x")
        bool kept;
        const char* after;
    } cases[] = {
        {"blob", "'int', X'00FF'", 'i', true, "5"},      {"wide", "'int', 1099511627776", 'i', true, "5"},
        {"text", "'string', 'abc'", 'i', true, "5"},     {"huge", "'float', 1e39", 'f', true, "2.5"},
        {"number", "'int', 7", 's', true, "x"},          {"intAsText", "'int', '5000'", 'i', false, "5"},
        {"floatAsInt", "'float', 3", 'f', false, "2.5"}, {"int", "'int', 7", 'i', false, "5"},
        {"float", "'float', 1.5", 'f', false, "2.5"},    {"string", "'string', 'a'", 's', false, "x"},
    };
    { OpenStore(); }
    {
        Connection editor(File());
        for (const Case& c : cases)
            editor.Exec(std::string("INSERT INTO prefs VALUES ('") + c.key + "', " + c.kindAndValue + ")");
    }
    {
        auto store = OpenStore();
        LogCapture log;
        for (const Case& c : cases) {
            // No get comes before the set, so the set itself has to notice what kind of row it is
            // about to replace.
            if (c.sets == 'i') store->SetInt(c.key, 5);
            if (c.sets == 'f') store->SetFloat(c.key, 2.5f);
            if (c.sets == 's') store->SetString(c.key, "x");
        }
    }
    Connection check(File(), SQLITE_OPEN_READONLY);
    for (const Case& c : cases) {
        EXPECT_EQ(check.Text(std::string("SELECT value FROM prefs WHERE key = '") + c.key + "'"), c.after) << c.key;
        // An exact count catches both errors: a lost row that should have been kept, and a
        // needless copy of one that could be read.
        EXPECT_EQ(check.Text(std::string("SELECT count(*) FROM prefs_damaged WHERE key = '") + c.key + "'"),
                  c.kept ? "1" : "0")
            << c.key;
    }
}

TEST_F(SqliteSaveSafetyTest, ExclusiveModeKeepsTheLogIndexInMemoryAndTheFileToItself) {
    auto store = OpenStore({.busyTimeoutMs = 20, .exclusive = true});
    store->SetInt("money", 1);
    // In write-ahead logging SQLite normally shares its log index through a -shm file. With
    // exclusive locking taken from the start it uses private memory instead, so the file must be
    // absent even after a write.
    EXPECT_FALSE(fs::exists(scratch.path / "prefs.sqlite3-shm"));
    {
        Connection other(File());
        EXPECT_NE(other.ExecCode("SELECT * FROM prefs"), SQLITE_OK);
    }
    // Closing gives up the lock; until then the reader inside Stored() would be turned away like
    // the connection above.
    store->Close();
    EXPECT_EQ(Stored("money"), "1");
}

}  // namespace
