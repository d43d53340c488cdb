/*
 * Exercises the static PlayerPrefs functions against whichever store is installed at the moment.
 * That store is shared by the whole process, so each test sets its own and the fixture resets it
 * afterwards. Installing nullptr does not leave PlayerPrefs without a store: it puts a new, empty
 * one in place and destroys the previous one.
 */
#include <gtest/gtest.h>
#include <memory>

#include "PrefsTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

using engine::PlayerPrefs;
using engine::SqlitePreferenceStore;

class PlayerPrefsTest : public testing::Test {
protected:
    // Runs before scratch is destroyed, so a SQLite store closes its file while the directory
    // still exists.
    void TearDown() override { PlayerPrefs::SetStore(nullptr); }
    prefs_test::ScratchDirectory scratch;
};

TEST_F(PlayerPrefsTest, AnswersBeforeAnyStoreIsInstalledAndResetsToAnEmptyOne) {
    PlayerPrefs::SetStore(nullptr);
    PlayerPrefs::SetInt("currentJob", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("currentJob"), 4);
    EXPECT_EQ(PlayerPrefs::Store().GetInt("currentJob"), 4);

    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentJob"));
}

TEST_F(PlayerPrefsTest, ForwardsToTheInstalledStoreAndClosesItWhenReplaced) {
    PlayerPrefs::SetStore(std::make_unique<SqlitePreferenceStore>(scratch.path.string()));
    PlayerPrefs::SetInt("i", 1);
    PlayerPrefs::SetFloat("f", 2.5f);
    PlayerPrefs::SetString("s", "three");
    PlayerPrefs::SetInt("gone", 4);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s"), "three");

    PlayerPrefs::SetStore(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
    // The replaced store closed its file: the log was folded in and removed.
    EXPECT_FALSE(std::filesystem::exists(scratch.path / "prefs.sqlite3-wal"));

    // A second store object on the same directory can only know these values from the file.
    PlayerPrefs::SetStore(std::make_unique<SqlitePreferenceStore>(scratch.path.string()));
    EXPECT_EQ(PlayerPrefs::GetInt("i"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("s", "none"), "three");
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("i"));
}

}  // namespace
