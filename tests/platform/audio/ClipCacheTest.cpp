/*
 * Checks ClipCache::LoadOrMake, which returns a clip from a cache file when the file matches the
 * key and otherwise calls the supplied maker and stores the result. The fixture counts maker
 * calls, which tells a real cache hit from a silent rebuild. Trouble with the file is described in
 * the result's problem text and never costs the caller the clip. Tests damage or block the file on
 * disk directly, then compare its bytes.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/ClipCache.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioClip;
using engine::ClipCache;

// Reads in binary so that no byte is translated; a file that cannot be opened gives an empty
// vector.
std::vector<char> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes are on disk for the next read.
void Put(const fs::path& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ClipCacheTest : public ::testing::Test {
protected:
    testsupport::TempDir dir{"haulway-clipcache"};
    // The "cache" folder does not exist at first, so storing the first clip has to create it.
    fs::path file = fs::path(dir.path) / "cache" / "tone.clip";
    static constexpr std::uint64_t kKey = 0x1234'5678'9abc'def0ull;
    int made = 0;
    // Stands in for costly synthesis. The counter is raised on each call, so tests can tell how
    // often a clip was really made.
    std::function<std::shared_ptr<AudioClip>()> make = [this] {
        ++made;
        return AudioClip::Tone("tone", 440, 0.25f);
    };
    // Lists bare file names in the cache folder, which must exist by then because the iterator
    // throws otherwise.
    std::vector<fs::path> Files() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) found.push_back(entry.path().filename());
        return found;
    }
};

TEST_F(ClipCacheTest, MadeOnceThenReadBackSampleForSample) {
    const ClipCache::Result first = ClipCache::LoadOrMake(file, kKey, "tone", make);
    ASSERT_NE(first.clip, nullptr);
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.problem, "") << "a missing cache file is no problem";
    EXPECT_EQ(Files(), std::vector<fs::path>{"tone.clip"}) << "no temporary file is left behind";

    const ClipCache::Result second = ClipCache::LoadOrMake(file, kKey, "tone", make);
    ASSERT_NE(second.clip, nullptr);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(second.problem, "");
    EXPECT_EQ(second.clip->name, "tone");
    EXPECT_EQ(second.clip->channels(), first.clip->channels());
    EXPECT_EQ(second.clip->frequency(), first.clip->frequency());
    // Compares the samples exactly, with no tolerance, so the cache may not round or convert them.
    EXPECT_EQ(second.clip->Data(), first.clip->Data());

    // Another key (the content or the synthesiser changed) is made again and replaces the file.
    const ClipCache::Result changed = ClipCache::LoadOrMake(file, kKey + 1, "tone", make);
    EXPECT_FALSE(changed.fromCache);
    EXPECT_NE(changed.problem.find("another version"), std::string::npos) << changed.problem;
    EXPECT_TRUE(ClipCache::LoadOrMake(file, kKey + 1, "tone", make).fromCache);
    // One making for each key; the two reads from the cache added none.
    EXPECT_EQ(made, 2);
}

// Each case damages a good cache file; the file must be refused, the clip made again and the
// file rewritten whole.
TEST_F(ClipCacheTest, DamagedShortOrForeignFilesAreRefusedAndRebuilt) {
    // The edits rely on the file layout: a 48-byte header with the format version at byte 8,
    // channels at 12, the sample rate at 16 to 19 and part of the frame count at 39. A change to
    // the layout has to be carried over here. The flipped sample leaves header and size intact, so
    // only a check of the content can notice it.
    struct Case {
        const char* what;
        std::function<void(std::vector<char>&)> damage;
    } cases[] = {
        {"empty", [](std::vector<char>& b) { b.clear(); }},
        {"header cut", [](std::vector<char>& b) { b.resize(20); }},
        {"header only", [](std::vector<char>& b) { b.resize(48); }},
        {"last sample cut", [](std::vector<char>& b) { b.pop_back(); }},
        {"a byte too many", [](std::vector<char>& b) { b.push_back(0); }},
        {"foreign file", [](std::vector<char>& b) { std::copy_n("RIFF\0\0\0\0WAVEfmt ", 16, b.begin()); }},
        {"other format version", [](std::vector<char>& b) { b[8] = 9; }},
        {"three channels", [](std::vector<char>& b) { b[12] = 3; }},
        {"zero sample rate", [](std::vector<char>& b) { std::fill_n(b.begin() + 16, 4, 0); }},
        {"frames past the file", [](std::vector<char>& b) { b[39] = 0x40; }},
        {"a sample flipped", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }},
    };
    ASSERT_NE(ClipCache::LoadOrMake(file, kKey, "tone", make).clip, nullptr);
    // Each case starts from this intact copy, so damage does not build up from one case to the
    // next.
    const std::vector<char> good = Bytes(file);
    for (const Case& c : cases) {
        std::vector<char> bytes = good;
        c.damage(bytes);
        Put(file, bytes);
        made = 0;
        const ClipCache::Result result = ClipCache::LoadOrMake(file, kKey, "tone", make);
        ASSERT_NE(result.clip, nullptr) << c.what;
        EXPECT_FALSE(result.fromCache) << c.what;
        EXPECT_EQ(made, 1) << c.what;
        // The problem text must name the file, so that a reader of the message can find it.
        EXPECT_NE(result.problem.find(file.string()), std::string::npos) << c.what << ": " << result.problem;
        // The rebuilt file equals the first one byte for byte, so nothing that varies between
        // writes, such as a time, may go into the format.
        EXPECT_EQ(Bytes(file), good) << c.what << ": rewritten";
    }
}

TEST_F(ClipCacheTest, AFolderThatCannotBeWrittenStillGivesTheClip) {
    // The cache folder's place is taken by a file, so nothing can be stored.
    fs::create_directories(dir.path);
    // With a regular file at the folder's path, creating the folder and writing the clip must both
    // fail.
    Put(file.parent_path(), {'x'});
    const ClipCache::Result result = ClipCache::LoadOrMake(file, kKey, "tone", make);
    ASSERT_NE(result.clip, nullptr);
    EXPECT_NE(result.problem.find("made again next time"), std::string::npos) << result.problem;
    EXPECT_EQ(Bytes(file.parent_path()), std::vector<char>{'x'}) << "what stood there is left alone";
}

}  // namespace
