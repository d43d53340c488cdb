// What one PrefsStore.SetInt costs, as the game calls it: on the SQLite file (one committed
// statement per call) and on the memory store tests use, beside the floor: the same upsert on the
// same schema and pragmas through the bare sqlite3 C API (BareSqliteSetInt). The file lives in a
// scratch directory under $TMPDIR, or under $HAULWAY_BENCH_DIR to measure another disk.
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include <sqlite3.h>

#include "core/PrefsStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder under $HAULWAY_BENCH_DIR (or the system temp directory); none, with the
// benchmark skipped, when it cannot be made.
std::unique_ptr<testsupport::TempDir> Scratch(benchmark::State& state) {
    const char* base = std::getenv("HAULWAY_BENCH_DIR");
    try {
        return std::make_unique<testsupport::TempDir>("haulway-prefs-bench", base ? fs::path(base) : fs::path());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return nullptr;
    }
}

// The same key over and over, as the game writes its balances and odometer. Argument 1 runs the
// store as the game does while it holds the save directory's lock: SQLite in exclusive locking
// mode, the WAL index in process memory. Short runs mostly measure a young log; compare with
// --benchmark_min_time=2 or more, so the log fills and is checkpointed as in a long session.
void SqliteSetInt(benchmark::State& state) {
    const std::unique_ptr<testsupport::TempDir> scratch = Scratch(state);
    if (!scratch) return;
    auto store = std::make_unique<engine::SqlitePreferenceStore>(
        scratch->path, engine::SqlitePreferenceStore::Options{.exclusive = state.range(0) == 1});
    if (!store->IsPersistent()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    engine::PlayerPrefs::SetStore(std::move(store));
    int32_t value = 0;
    for (auto _ : state) Pluginss::PrefsStore::SetInt("CANKLSN8", value++);
    state.SetItemsProcessed(state.iterations());
    engine::PlayerPrefs::Store().Close();
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
}
BENCHMARK(SqliteSetInt)->ArgName("exclusive")->Arg(0)->Arg(1);

// A delivery as the job runner saves it: four changes in one write scope, one transaction.
void SqliteDelivery(benchmark::State& state) {
    const std::unique_ptr<testsupport::TempDir> scratch = Scratch(state);
    if (!scratch) return;
    engine::PlayerPrefs::SetStore(std::make_unique<engine::SqlitePreferenceStore>(
        scratch->path, engine::SqlitePreferenceStore::Options{.exclusive = state.range(0) == 1}));
    for (auto _ : state) {
        Pluginss::PrefsStore::WriteScope scope;
        Pluginss::PrefsStore::SetBool("job1", true);
        Pluginss::PrefsStore::SetInt("currentJob", -1);
        Pluginss::PrefsStore::SetIntAdd("CANKLSN8", 360);
        Pluginss::PrefsStore::SetIntAdd("MNLAN8ASD2W", 45);
    }
    state.SetItemsProcessed(state.iterations());
    engine::PlayerPrefs::Store().Close();
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
}
BENCHMARK(SqliteDelivery)->ArgName("exclusive")->Arg(0)->Arg(1);

// The floor for SqliteSetInt: a program that only writes one value. The schema, the pragmas the
// store sets, and the upsert statement are the store's; the statement is prepared once and each
// call is its own autocommit transaction, as each SetInt is. Argument 1 as in SqliteSetInt; check
// 1 leaves the kind CHECK on (SQLite's default), check 0 sets ignore_check_constraints as the
// store does.
void BareSqliteSetInt(benchmark::State& state) {
    const std::unique_ptr<testsupport::TempDir> scratch = Scratch(state);
    if (!scratch) return;
    const std::string file = (fs::path(scratch->path) / "bare.sqlite3").string();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot open the file");
        sqlite3_close(db);
        return;
    }
    std::string setup = state.range(0) == 1 ? "PRAGMA locking_mode=EXCLUSIVE;" : "";
    setup +=
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN ('int','float','string')), "
        "value NOT NULL);";
    if (state.range(1) == 0) setup += "PRAGMA ignore_check_constraints=ON;";
    sqlite3_stmt* set = nullptr;
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db,
                           "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &set, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    int32_t value = 0;
    for (auto _ : state) {
        sqlite3_bind_text(set, 1, "CANKLSN8", -1, SQLITE_STATIC);
        sqlite3_bind_text(set, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(set, 3, value++);
        if (sqlite3_step(set) != SQLITE_DONE) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
        sqlite3_reset(set);
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(set);
    sqlite3_close(db);
}
BENCHMARK(BareSqliteSetInt)->ArgNames({"exclusive", "check"})->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1});

void MemorySetInt(benchmark::State& state) {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    int32_t value = 0;
    for (auto _ : state) Pluginss::PrefsStore::SetInt("CANKLSN8", value++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MemorySetInt);

}  // namespace
