// What every preference store answers alike: the memory store, the file store, and the file
// store after it fell back to memory.
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PrefsTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::PreferenceStore;
using namespace std::string_literals;
using prefs_test::ScratchDirectory;

// A way to build one kind of store. The factory runs once per test, so no entries carry over from
// one test to the next.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const std::filesystem::path& scratch)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StoreKind& value, std::ostream* out) { *out << value.name; }

const StoreKind Kinds[] = {
    {"Memory", [](const auto&) { return std::make_unique<engine::MemoryPreferenceStore>(); }},
    {"SqliteFile", [](const auto& dir) { return std::make_unique<engine::SqlitePreferenceStore>(dir.string()); }},
    // A regular file where the directory should be: the store can only run in memory.
    {"SqliteFallback",
     [](const auto& dir) {
         prefs_test::WriteBytes(dir / "in-the-way", "x");
         return std::make_unique<engine::SqlitePreferenceStore>((dir / "in-the-way" / "save").string());
     }},
};

class PreferenceStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    // The fixture's members already exist when SetUp runs, so the factory is given a directory
    // that has been created.
    void SetUp() override { store = GetParam().make(scratch.path); }

    ScratchDirectory scratch;
    // Declared after scratch and therefore destroyed before it, so a file store closes its
    // database before the directory is removed.
    std::unique_ptr<PreferenceStore> store;
};

// Compares the stored bits, because == calls 0.0f and -0.0f equal and would let a lost sign pass.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Keys that break stores which build SQL from text, stop at a NUL or assume UTF-8.
const std::vector<std::string> AwkwardKeys = {
    "",
    "plain",
    "it's \"quoted\"",
    "'; DROP TABLE prefs; --",
    "ключ/鍵/🚚",
    "a",
    "a\0b"s,
    "a\0c"s,
    "\xff\xfe not utf-8",
    "%s%n{}",
    std::string(4096, 'k'),
};

TEST_P(PreferenceStoreContract, EachKindRoundTripsExactly) {
    const int32_t ints[] = {0, 1, -1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    for (int32_t value : ints) {
        store->SetInt("int", value);
        // The default 12345 is not among the values, so an entry that got lost cannot pass for one
        // that was read back. The float and text loops choose their defaults the same way.
        EXPECT_EQ(store->GetInt("int", 12345), value);
    }

    const float floats[] = {0.0f,
                            -0.0f,
                            0.1f,
                            -1234.5678f,
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        store->SetFloat("float", value);
        EXPECT_TRUE(SameBits(store->GetFloat("float", 42.0f), value)) << value;
    }

    const std::string texts[] = {
        "", "plain", "it's \"quoted\"", "日本語 ✓ 🚚", "nul\0inside\0"s, "\xff\xfe not utf-8", std::string(100000, 'v'),
    };
    for (const std::string& value : texts) {
        store->SetString("text", value);
        EXPECT_EQ(store->GetString("text", "default"), value);
    }

    // A value-initialised view has no data pointer at all; it is still the empty text.
    store->SetString(std::string_view(), std::string_view());
    // The entry was written under a view without a data pointer and is looked up here as "", so
    // both must lead to the same key.
    EXPECT_TRUE(store->HasKey(""));
    EXPECT_EQ(store->GetString("", "default"), "");
}

TEST_P(PreferenceStoreContract, AwkwardKeysAreDistinctEntries) {
    // Writes all keys before reading any, so that two keys mistaken for one show up as a wrong
    // number. If keys were cut at the NUL, "a", "a\0b" and "a\0c" (indexes 5, 6 and 7) would share
    // one entry and all read 107 instead of 105, 106 and 107.
    for (size_t i = 0; i < AwkwardKeys.size(); ++i) store->SetInt(AwkwardKeys[i], static_cast<int32_t>(i) + 100);
    for (size_t i = 0; i < AwkwardKeys.size(); ++i) {
        EXPECT_TRUE(store->HasKey(AwkwardKeys[i])) << i;
        EXPECT_EQ(store->GetInt(AwkwardKeys[i]), static_cast<int32_t>(i) + 100) << i;
    }
    // Two near misses that were never written: a key ending in a NUL right after the "a", and
    // "plain" in another case. Lookup goes by exact bytes.
    EXPECT_FALSE(store->HasKey("a\0"s));
    EXPECT_FALSE(store->HasKey("PLAIN"));

    store->DeleteKey("a\0b"s);
    EXPECT_FALSE(store->HasKey("a\0b"s));
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_TRUE(store->HasKey("a\0c"s));
}

// Getters do not convert between kinds. An int read as a float gives the caller's default, just as
// a missing key does, so a default alone does not prove that the key is absent.
TEST_P(PreferenceStoreContract, AbsentOrOtherKindYieldsTheReadersDefault) {
    EXPECT_EQ(store->GetInt("missing"), 0);
    EXPECT_EQ(store->GetFloat("missing"), 0.0f);
    EXPECT_EQ(store->GetString("missing"), "");
    EXPECT_EQ(store->GetInt("missing", -7), -7);

    store->SetInt("i", 5);
    store->SetFloat("f", 2.5f);
    store->SetString("s", "42");  // a text that looks like a number is still a text
    EXPECT_EQ(store->GetFloat("i", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", 9), 9);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", 9), 9);
    EXPECT_EQ(store->GetFloat("s", 7.5f), 7.5f);
    // Reading with the wrong getter leaves the entries in place.
    EXPECT_TRUE(store->HasKey("i") && store->HasKey("f") && store->HasKey("s"));
}

// A key has one entry whatever its kind. If the kinds were kept apart, the int 5 would still
// answer after the string was written.
TEST_P(PreferenceStoreContract, WritingAnotherKindReplacesTheEntry) {
    store->SetInt("k", 5);
    store->SetString("k", "five");
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetString("k"), "five");
    store->SetFloat("k", 5.5f);
    EXPECT_EQ(store->GetString("k", "gone"), "gone");
    EXPECT_EQ(store->GetFloat("k"), 5.5f);
}

TEST_P(PreferenceStoreContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetFloat("b", 2.0f);
    store->SetString("c", "3");
    store->DeleteKey("b");
    // Deleting a key that does not exist is allowed and has no effect on the others.
    store->DeleteKey("never-written");
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetFloat("b", -1.0f), -1.0f);

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    // The store stays usable after being emptied.
    store->SetInt("a", 10);
    EXPECT_EQ(store->GetInt("a"), 10);
}

// A refused NaN leaves the store as it was: an existing key keeps its value and a new key is not
// created. Each refusal logs one error that names the key in quotes.
TEST_P(PreferenceStoreContract, NanIsRefusedAndTheOldValueKept) {
    store->SetFloat("volume", 0.75f);
    LogCapture log;
    store->SetFloat("volume", std::nanf(""));
    store->SetFloat("fresh", std::nanf(""));
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 2);
    EXPECT_TRUE(log.ContainsSubstring("\"volume\""));
    EXPECT_EQ(store->GetFloat("volume"), 0.75f);
    EXPECT_FALSE(store->HasKey("fresh"));
}

// Neither call ends the life of the store. After Close it still answers for earlier entries and
// takes new ones, in memory as well as with a file.
TEST_P(PreferenceStoreContract, SaveAndCloseKeepEverything) {
    store->SetInt("a", 1);
    store->Save();
    store->SetString("b", "two");
    store->Close();
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_EQ(store->GetString("b"), "two");
    store->SetInt("c", 3);
    EXPECT_EQ(store->GetInt("c"), 3);
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferenceStoreContract, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<StoreKind>& testInfo) { return testInfo.param.name; });

}  // namespace
