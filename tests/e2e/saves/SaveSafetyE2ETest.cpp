// The real game against what takes progress away: a kill at any write, a disk that fills up, a
// second game on the same save directory, a save file that may only be read. After each the save
// file is whole and holds a delivery entirely or not at all, and the game says what it could not
// keep instead of reporting it done.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "core/PrefKeysManager.h"
#include "platform/prefs/SaveDirectoryLock.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameRun;
using testsupport::ReadPref;
using testsupport::RunGame;
using testsupport::RunProgram;
using testsupport::TempDir;

constexpr const char* kPlan = "job:1";

GameRun RunFaulty(const std::string& fault, long n, const std::string& saveDir) {
    return RunProgram(HAULWAY_FAULT_RUNNER,
                      {fault, std::to_string(n), "--headless", "--save-dir", saveDir, "--autoplay", kPlan});
}

std::string Value(const std::string& saveDir, const std::string& key) {
    const auto row = ReadPref(saveDir, key);
    return row ? row->value : "<none>";
}

std::string IntegrityCheck(const std::string& saveDir) {
    const std::string file = saveDir + "/prefs.sqlite3";
    if (!fs::exists(file)) return "ok";  // killed before the file was made
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &verdict, nullptr);
    }
    sqlite3_close(db);
    return verdict;
}

// What one uninterrupted run of the plan leaves: the delivered job's pay and points.
struct Delivered {
    std::string money;
    std::string points;
};

const Delivered& CleanRun() {
    static const Delivered clean = [] {
        TempDir dir;
        const GameRun run = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", kPlan});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return Delivered{Value(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY),
                         Value(dir.path, Pluginss::PrefKeysManager::ASSET_POINTS_KEY)};
    }();
    return clean;
}

// The file is whole, and holds all of the delivery or none of it.
void ExpectWholeDelivery(const std::string& saveDir, const std::string& context) {
    EXPECT_EQ(IntegrityCheck(saveDir), "ok") << context;
    const std::string money = Value(saveDir, Pluginss::PrefKeysManager::ASSET_MONEY_KEY);
    const std::string points = Value(saveDir, Pluginss::PrefKeysManager::ASSET_POINTS_KEY);
    if (Value(saveDir, "job1") == "true") {
        EXPECT_EQ(money, CleanRun().money) << context << ": delivered but not paid";
        EXPECT_EQ(points, CleanRun().points) << context << ": delivered without its points";
        EXPECT_EQ(Value(saveDir, "currentJob"), "-1") << context;
    } else {
        EXPECT_TRUE(money == "<none>" || money == "0") << context << ": paid " << money << " for an open job";
        EXPECT_TRUE(points == "<none>" || points == "0") << context << ": points " << points << " for an open job";
    }
}

long WritesOfACleanRun() {
    static const long writes = [] {
        TempDir dir;
        const GameRun run = RunFaulty("count", 0, dir.path);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        const auto at = run.output.rfind("fault runner: ");
        return at == std::string::npos ? 0L : std::atol(run.output.c_str() + at + 14);
    }();
    return writes;
}

// Kills at random writes of a delivery run, four processes at a time. Four shards of 50 let ctest
// spread the 200 kills over its workers.
class KillAtRandomWriteTest : public testing::TestWithParam<int> {};

TEST_P(KillAtRandomWriteTest, EveryKillLeavesAWholeStoreAndNoUnpaidDelivery) {
    const long writes = WritesOfACleanRun();
    ASSERT_GT(writes, 0);
    std::mt19937 random(static_cast<unsigned>(GetParam()) * 7919u + 1u);
    std::uniform_int_distribution<long> at(1, writes);
    constexpr int kKills = 50;
    constexpr int kSideBySide = 4;
    for (int first = 0; first < kKills; first += kSideBySide) {
        std::vector<std::unique_ptr<TempDir>> dirs;
        std::vector<long> points;
        std::vector<std::future<GameRun>> runs;
        for (int i = first; i < std::min(kKills, first + kSideBySide); ++i) {
            dirs.push_back(std::make_unique<TempDir>());
            points.push_back(at(random));
            runs.push_back(
                std::async(std::launch::async, RunFaulty, "abort-at-write", points.back(), dirs.back()->path));
        }
        for (size_t i = 0; i < runs.size(); ++i) {
            const GameRun run = runs[i].get();
            const std::string context = "killed at write " + std::to_string(points[i]);
            EXPECT_NE(run.exitCode, 0) << context << "\n" << run.output;
            ExpectWholeDelivery(dirs[i]->path, context);
            // The next game on the directory starts cleanly from what the kill left.
            const GameRun next = RunGame({"--headless", "--save-dir", dirs[i]->path, "--frames", "2"});
            EXPECT_EQ(next.exitCode, 0) << context << "\n" << next.output;
            EXPECT_EQ(next.output.find("not a usable preference file"), std::string::npos) << context;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, KillAtRandomWriteTest, testing::Range(0, 4));

// In four shards, so the runs go side by side.
class FullDiskAtEveryWriteTest : public testing::TestWithParam<int> {};

TEST_P(FullDiskAtEveryWriteTest, ADeliveryIsSavedWholeOrTheRunSaysItWasNot) {
    const long writes = WritesOfACleanRun();
    ASSERT_GT(writes, 0);
    int toldThePlayer = 0;
    // Every write of the start-up and of the delivery at the end, and a sample of the drive
    // between them (the odometer commits each stretch it counts): about 150 runs, whatever the
    // count of writes.
    std::vector<long> points;
    for (long n = 0; n <= writes; ++n) {
        const bool edge = n < 30 || n > writes - 60;
        if (edge || n % std::max(1L, writes / 60) == 0) points.push_back(n);
    }
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < points.size(); i += 4) {
        const long n = points[i];
        TempDir dir;
        const GameRun run = RunFaulty("full-after-write", n, dir.path);
        const std::string context = "disk full after write " + std::to_string(n);
        ASSERT_GE(run.exitCode, 0) << context << ": the game died\n" << run.output;
        ExpectWholeDelivery(dir.path, context);
        if (run.exitCode == 0) {
            EXPECT_EQ(Value(dir.path, "job1"), "true") << context << ": reported delivered, not saved\n" << run.output;
        } else {
            EXPECT_EQ(run.exitCode, 1) << context << "\n" << run.output;
            EXPECT_NE(run.output.find("some progress could not be saved"), std::string::npos) << context << "\n"
                                                                                              << run.output;
        }
        if (run.output.find("Your progress could not be saved: the disk is full") != std::string::npos) ++toldThePlayer;
    }
    EXPECT_GT(toldThePlayer, 0) << "a disk that fills before the delivery shows the player why";
}

INSTANTIATE_TEST_SUITE_P(Shards, FullDiskAtEveryWriteTest, testing::Range(0, 4));

// A real tiny ext4 with 1 KiB blocks, filled to the brim around the game: where the suite may
// mount one (root, loop devices present).
TEST(FullDiskE2ETest, ATinyExt4FilledUpNeverKillsTheGame) {
    if (geteuid() != 0 || std::system("command -v mkfs.ext4 >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs root and mkfs.ext4";
    TempDir scratch;
    const std::string image = scratch.path + "/disk.img";
    const std::string mountPoint = scratch.path + "/mnt";
    fs::create_directory(mountPoint);
    const std::string make = "dd if=/dev/zero of=" + image + " bs=1k count=400 2>/dev/null && mkfs.ext4 -q -b 1024 " +
                             image + " >/dev/null 2>&1 && mount -o loop " + image + " " + mountPoint + " 2>/dev/null";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "cannot loop-mount an image here";
    struct Unmount {
        std::string at;
        ~Unmount() { umount(at.c_str()); }
    } unmount{mountPoint};
    for (const long spare : {0L, 4096L, 16384L, 40960L, 102400L}) {
        const std::string saveDir = mountPoint + "/save";
        fs::remove_all(saveDir);
        fs::remove(mountPoint + "/filler");
        struct statvfs info {};
        ASSERT_EQ(statvfs(mountPoint.c_str(), &info), 0);
        const long long free = static_cast<long long>(info.f_bavail) * static_cast<long long>(info.f_frsize);
        {
            std::ofstream filler(mountPoint + "/filler", std::ios::binary);
            const std::string block(1024, 'x');
            for (long long written = 0; written + 1024 <= free - spare && filler; written += 1024) filler << block;
        }
        const GameRun run = RunGame({"--headless", "--save-dir", saveDir, "--autoplay", kPlan});
        const std::string context = std::to_string(spare) + " bytes left";
        fs::remove(mountPoint + "/filler");  // SQLite needs room to even read a WAL file back
        EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << context << ": the game died\n" << run.output;
        if (fs::exists(saveDir + "/prefs.sqlite3")) ExpectWholeDelivery(saveDir, context);
        if (run.exitCode == 0) {
            EXPECT_EQ(Value(saveDir, "job1"), "true") << context;
        }
    }
}

TEST(OneGamePerSaveDirectoryE2ETest, ASecondGameSaysSoAndLeavesTheSaveAlone) {
    TempDir dir;
    ASSERT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:3"}).exitCode, 0);
    const auto before = ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY);
    {
        // A lock held here is what a running game holds.
        engine::SaveDirectoryLock running;
        std::string error;
        bool other = false;
        ASSERT_TRUE(running.Acquire(dir.path, error, other)) << error;
        const GameRun second = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:16"});
        EXPECT_EQ(second.exitCode, 1);
        EXPECT_NE(second.output.find("another game is using the save directory " + dir.path), std::string::npos)
            << second.output;
        EXPECT_EQ(std::count(second.output.begin(), second.output.end(), '\n'), 1) << second.output;
    }
    EXPECT_EQ(ReadPref(dir.path, Pluginss::PrefKeysManager::ASSET_MONEY_KEY)->value, before->value);
    EXPECT_FALSE(ReadPref(dir.path, "job16"));
    // Once the first game is gone, the directory is free again.
    EXPECT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--frames", "2"}).exitCode, 0);
}

TEST(ReadOnlySaveE2ETest, TheGameRunsOnWhatTheFileHoldsAndNeverMovesIt) {
    TempDir dir;
    ASSERT_EQ(RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:3"}).exitCode, 0);
    const std::string file = dir.path + "/prefs.sqlite3";
    ASSERT_EQ(chmod(file.c_str(), 0444), 0);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const GameRun browse = RunGame({"--headless", "--save-dir", dir.path, "--frames", "30"});
    EXPECT_EQ(browse.exitCode, 0) << browse.output;
    EXPECT_NE(browse.output.find("is read-only"), std::string::npos) << browse.output;
    // A job run cannot keep its pay: the autopilot says so instead of reporting it done.
    const GameRun job = RunGame({"--headless", "--save-dir", dir.path, "--autoplay", "job:2"});
    EXPECT_EQ(job.exitCode, 1) << job.output;
    EXPECT_NE(job.output.find("the save file is read-only"), std::string::npos) << job.output;

    for (const auto& entry : fs::directory_iterator(dir.path)) {
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    }
    std::ifstream after(file, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), bytes);
    EXPECT_EQ(ReadPref(dir.path, "job3")->value, "true");
    EXPECT_FALSE(ReadPref(dir.path, "job2"));
    chmod(file.c_str(), 0644);
}

}  // namespace
