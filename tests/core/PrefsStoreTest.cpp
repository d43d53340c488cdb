/*
 * Checks how typed values are written to and read back from the preferences: defaults, text
 * formats, parse errors and limits. Tests go through PrefsStore on one side and the underlying
 * PlayerPrefs on the other, which exposes the stored text and lets them plant damaged entries.
 * Plain readers throw on text they cannot parse, while the OrDefault readers log and fall back.
 * The additive setters read, add and write back, stopping at the 32-bit limits.
 */
#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "core/PrefKeysManager.h"
#include "core/PrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/HeadlessScene.h"

using namespace Pluginss;
using engine::PlayerPrefs;

class PrefsStoreTest : public testsupport::HeadlessScene {};

TEST_F(PrefsStoreTest, FreshStoreAnswersDefaults) {
    EXPECT_FALSE(PrefsStore::HasKey("k"));
    EXPECT_EQ(PrefsStore::GetInt("k"), 0);
    EXPECT_EQ(PrefsStore::GetInt("k", 7), 7);
    EXPECT_EQ(PrefsStore::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(PrefsStore::GetString("k"), "");
    EXPECT_EQ(PrefsStore::GetString("k", "x"), "x");
    EXPECT_TRUE(PrefsStore::GetBool("k", true));
    EXPECT_FALSE(PrefsStore::GetBool("k", false));
    // Pointers to the key constants are listed, so the strings are not copied.
    for (const std::string* key : {&PrefKeys::FIRST_TIME_KEY, &PrefKeysManager::ASSET_MONEY_KEY,
                                   &PrefKeysManager::CURRENT_CAR_KEY, &PrefKeysManager::ST_MOBILE_CONTROLLER})
        EXPECT_FALSE(PrefsStore::HasKey(*key)) << *key;
}

TEST_F(PrefsStoreTest, LongsAndBoolsAreTextEntries) {
    PrefsStore::SetBool("b", true);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "true");
    EXPECT_TRUE(PrefsStore::GetBool("b"));
    PrefsStore::SetBool("b", false);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "false");
    // The stored false wins over the default of true, which applies only to an absent entry.
    EXPECT_FALSE(PrefsStore::GetBool("b", true));

    PrefsStore::SetLong("l", -5);
    EXPECT_EQ(PlayerPrefs::GetString("l"), "-5");
    EXPECT_EQ(PrefsStore::GetLong("l"), -5);
    // The largest 64-bit value must survive the trip through text unchanged.
    PrefsStore::SetLong("l", INT64_MAX);
    EXPECT_EQ(PrefsStore::GetLong("l"), INT64_MAX);
}

TEST_F(PrefsStoreTest, ParsingAcceptsCaseAndBlanksAndRejectsTheRest) {
    struct Case {
        const char* text;
        bool ok;
        bool value;
    };
    // Each pass overwrites the same entry. Blanks around the word and letter case are ignored, but
    // the word itself must be complete: 1 and yes are not booleans, and a trailing character
    // spoils a match.
    for (Case c :
         {Case{"True", true, true}, Case{" FALSE\t", true, false}, Case{"tRuE\n", true, true}, Case{"", false, false},
          Case{"yes", false, false}, Case{"1", false, false}, Case{"true!", false, false}}) {
        PlayerPrefs::SetString("b", c.text);
        if (c.ok)
            EXPECT_EQ(PrefsStore::GetBool("b"), c.value) << c.text;
        else
            EXPECT_THROW(PrefsStore::GetBool("b"), FormatException) << c.text;
    }
    struct LongCase {
        const char* text;
        bool ok;
        int64_t value;
    };
    // A sign and outer blanks are accepted, while separators and trailing letters are not. The
    // last text has twenty digits, more than 64 bits can hold, and is rejected like any other bad
    // text instead of being clamped.
    for (LongCase c :
         {LongCase{" 42 ", true, 42}, LongCase{"-7", true, -7}, LongCase{"+3", true, 3}, LongCase{"", false, 0},
          LongCase{"1,000", false, 0}, LongCase{"12abc", false, 0}, LongCase{"99999999999999999999", false, 0}}) {
        PlayerPrefs::SetString("l", c.text);
        if (c.ok)
            EXPECT_EQ(PrefsStore::GetLong("l"), c.value) << c.text;
        else
            EXPECT_THROW(PrefsStore::GetLong("l"), FormatException) << c.text;
    }
}

TEST_F(PrefsStoreTest, AbsentLongOrBoolWithoutDefaultIsAFormatError) {
    EXPECT_THROW(PrefsStore::GetLong("none"), FormatException);
    EXPECT_THROW(PrefsStore::GetBool("none"), FormatException);
    PlayerPrefs::SetString("damaged", "maybe");
    // The default covers a missing entry only, so a damaged one throws even though a default is
    // given.
    EXPECT_THROW(PrefsStore::GetBool("damaged", true), FormatException) << "a damaged entry is not absent";
}

TEST_F(PrefsStoreTest, SafeReadersLogAndFallBackWithoutTouchingTheEntry) {
    PlayerPrefs::SetString("damaged", "maybe");
    EXPECT_TRUE(PrefsStore::GetBoolOrDefault("damaged", true));
    // The unreadable text stays stored: falling back does not overwrite it with the default.
    EXPECT_EQ(PlayerPrefs::GetString("damaged"), "maybe");
    EXPECT_EQ(PrefsStore::GetLongOrDefault("absent", 9), 9);
    PlayerPrefs::SetString("stamp", "noon");
    EXPECT_EQ(PrefsStore::GetLongOrDefault("stamp", 4), 4);
    // Three reads fell back but two errors are expected: an absent entry is normal, the two
    // unreadable ones are not.
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 2);
}

TEST_F(PrefsStoreTest, AdditiveSettersStartFromZeroAndStopAtThe32BitLimits) {
    PrefsStore::SetIntAdd("i", 5);
    PrefsStore::SetIntAdd("i", -2);
    EXPECT_EQ(PrefsStore::GetInt("i"), 3);
    PrefsStore::SetFloatAdd("f", 0.25f);
    PrefsStore::SetFloatAdd("f", 0.5f);
    EXPECT_FLOAT_EQ(PrefsStore::GetFloat("f", 0), 0.75f);

    // The added amount is 64 bits wide, so a row can hold amounts far outside the range of the
    // stored value.
    struct Case {
        int32_t stored;
        int64_t added;
        int32_t result;
        bool logged;
    };
    // An error is logged only when the sum is cut off: reaching the maximum exactly, as in the
    // second row, is no error. In the fourth row the sum would overflow even 64 bits, so a plain
    // 64-bit addition followed by a clamp would not do. In the last row -2147483648 + 2147483648
    // gives 0.
    const Case cases[] = {
        {INT32_MAX, 360, INT32_MAX, true},  // a pay-out on a full purse never turns it negative
        {INT32_MAX - 1, 1, INT32_MAX, false},
        {INT32_MIN, -1, INT32_MIN, true},
        {INT32_MIN, INT64_MIN, INT32_MIN, true},
        {-5, INT64_MAX, INT32_MAX, true},
        {INT32_MIN, -static_cast<int64_t>(INT32_MIN), 0, false},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the errors of earlier rows out of the count.
        engine::LogCapture capture;
        PrefsStore::SetInt("money", c.stored);
        EXPECT_EQ(PrefsStore::AddInt("money", c.added), c.result) << c.stored << " + " << c.added;
        // Read back separately, because the returned sum and the stored one could differ.
        EXPECT_EQ(PrefsStore::GetInt("money"), c.result) << c.stored << " + " << c.added;
        EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), c.logged ? 1 : 0) << c.stored << " + " << c.added;
        if (c.logged) {
            EXPECT_TRUE(capture.ContainsSubstring("\"money\""));
        }
    }
}
