// The save store's reading of whatever a file holds: any kind, any storage class, any bytes. A
// value is read as its number, or as the default with a line; an addition never wraps; a row that
// cannot be read is kept in prefs_damaged before it is replaced. And the long and bool texts.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include <sqlite3.h>
#include <unistd.h>

#include "FuzzTarget.h"
#include "core/PrefsStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

struct Scratch {
    std::string dir;
    Scratch() {
        // Memory-backed where there is one: the target writes the file on every input.
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "haulway-fuzz-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    static Scratch scratch;
    static auto store = std::make_unique<engine::SqlitePreferenceStore>(scratch.dir);
    static sqlite3* editor = [] {
        sqlite3* db = nullptr;
        sqlite3_open((scratch.dir + "/prefs.sqlite3").c_str(), &db);
        sqlite3_busy_timeout(db, 1000);
        return db;
    }();
    if (size < 2) return 0;
    const char* kinds[] = {"int", "float", "string"};
    const char* kind = kinds[data[0] % 3];
    const int storage = data[1] % 4;
    const std::string_view bytes = fuzz::Text(data + 2, size - 2);

    sqlite3_exec(editor, "DELETE FROM prefs; DELETE FROM prefs_damaged", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(editor, "INSERT INTO prefs VALUES ('k', ?1, ?2)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, kind, -1, SQLITE_STATIC);
    long long integer = 0;
    double real = 0;
    std::memcpy(&integer, bytes.data(), std::min<size_t>(8, bytes.size()));
    std::memcpy(&real, bytes.data(), std::min<size_t>(8, bytes.size()));
    switch (storage) {
        case 0:
            sqlite3_bind_int64(insert, 2, integer);
            break;
        case 1:
            std::isnan(real) ? sqlite3_bind_double(insert, 2, 0.5) : sqlite3_bind_double(insert, 2, real);
            break;
        case 2:
            sqlite3_bind_text(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
            break;
        default:
            sqlite3_bind_blob(insert, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
            break;
    }
    sqlite3_step(insert);
    sqlite3_finalize(insert);

    FUZZ_CHECK(store->HasKey("k"));
    (void)store->GetInt("k", -7);
    (void)store->GetFloat("k", -7.0f);
    (void)store->GetString("k", "d");
    const int32_t before = store->GetInt("k", 0);
    const int32_t after = store->AddInt("k", integer);
    // Saturating: the sum moves the way the delta points, and stops at the limits.
    if (integer >= 0) FUZZ_CHECK(after >= before || std::string(kind) != "int");
    FUZZ_CHECK(store->GetInt("k", 0) == after);
    FUZZ_CHECK(!store->HasUnsavedChanges());

    try {
        (void)Pluginss::PrefsStore::ParseLong(bytes);
    } catch (const Pluginss::FormatException&) {
    }
    try {
        (void)Pluginss::PrefsStore::ParseBool(bytes);
    } catch (const Pluginss::FormatException&) {
    }
    return 0;
}
