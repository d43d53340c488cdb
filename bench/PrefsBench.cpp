// What one PrefsStore.SetInt costs, as the game calls it: on the SQLite file (one committed
// statement per call) and on the memory store tests use. The file lives in a scratch directory under $TMPDIR, or under
// $HAULWAY_BENCH_DIR to measure another disk.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/PrefsStore.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// $HAULWAY_BENCH_DIR, or empty for the system temp directory.
fs::path ScratchBase() {
    const char* base = std::getenv("HAULWAY_BENCH_DIR");
    return base ? fs::path(base) : fs::path();
}

// The same key over and over, as the game writes its balances and odometer. Argument 1 runs the
// store as the game does while it holds the save directory's lock: SQLite in exclusive locking
// mode, the WAL index in process memory. Short runs mostly measure a young log; compare with
// --benchmark_min_time=2 or more, so the log fills and is checkpointed as in a long session.
void SqliteSetInt(benchmark::State& state) {
    std::optional<testsupport::TempDir> scratch;
    try {
        scratch.emplace("haulway-prefs-bench", ScratchBase());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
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
    std::optional<testsupport::TempDir> scratch;
    try {
        scratch.emplace("haulway-prefs-bench", ScratchBase());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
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

void MemorySetInt(benchmark::State& state) {
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    int32_t value = 0;
    for (auto _ : state) Pluginss::PrefsStore::SetInt("CANKLSN8", value++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MemorySetInt);

}  // namespace
