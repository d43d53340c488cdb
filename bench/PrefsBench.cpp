// What one SetInt costs: on the SQLite file (one committed statement per call) and on the memory
// store tests use. The file lives in a scratch directory under $TMPDIR, or under
// $HAULWAY_BENCH_DIR to measure another disk.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::getenv("HAULWAY_BENCH_DIR");
        std::string pattern = ((base ? fs::path(base) : fs::temp_directory_path()) / "haulway-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    std::string path;
};

// The same key over and over, as the game writes its balances and odometer.
void SqliteSetInt(benchmark::State& state) {
    ScratchDirectory scratch;
    if (scratch.path.empty()) {
        state.SkipWithError("cannot create a scratch directory");
        return;
    }
    engine::SqlitePreferenceStore store(scratch.path);
    if (!store.IsPersistent()) {
        state.SkipWithError("the store fell back to memory");
        return;
    }
    int32_t value = 0;
    for (auto _ : state) store.SetInt("CANKLSN8", value++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SqliteSetInt);

void MemorySetInt(benchmark::State& state) {
    engine::MemoryPreferenceStore store;
    int32_t value = 0;
    for (auto _ : state) store.SetInt("CANKLSN8", value++);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MemorySetInt);

}  // namespace
