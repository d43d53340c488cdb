/*
 * Checks the path of an analytics event from LogEvent to the installed sink, either a JSON lines
 * file or a list in memory. The sink is shared by the whole process, so each test installs its own
 * and TearDown removes it. File tests read the output while the sink is still open, which means an
 * event must have reached the file by the time LogEvent returns. Failures are expected in the log,
 * not as exceptions.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/FileAnalyticsSink.h"
#include "platform/analytics/MemoryAnalyticsSink.h"
#include "platform/engine/Debug.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory per test, removed afterwards; the analytics sink is closed before it goes.
class AnalyticsFileSink : public ::testing::Test {
protected:
    testsupport::TempDir scratch{"haulway-analytics"};
    // Declared after scratch because members are initialized in declaration order and this one
    // copies its path.
    fs::path dir{scratch.path};
    std::unique_ptr<engine::LogCapture> log;

    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        log = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        // The sink goes first, while the log capture still exists and before the scratch directory
        // is removed along with the fixture's members.
        engine::Analytics::SetSink(nullptr);
        log.reset();
        engine::Debug::SetEchoToStderr(true);
    }
    // Returns an empty list when the file does not exist, so callers check the size before
    // indexing.
    std::vector<std::string> Lines() const {
        std::ifstream in(dir / "analytics.jsonl");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

}  // namespace

TEST_F(AnalyticsFileSink, AppendsOneJsonLinePerEventInOrder) {
    engine::Analytics::OpenFileSink(dir.string());
    engine::Analytics::LogEvent("Game_started_v_ii", {{"Job", "3"}, {"Date", "05/01/2024 14:05"}});
    engine::Analytics::LogEvent("Other_Event_v_ii", "Truck_Purchased", "2");

    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The keys keep their order, so the file reads the same way the event was written.
    EXPECT_TRUE(
        lines[0].starts_with(R"({"event":"Game_started_v_ii","params":{"Job":"3","Date":"05/01/2024 14:05"},"time":")"))
        << lines[0];
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["event"], "Other_Event_v_ii");
    EXPECT_EQ(second["params"], nlohmann::json({{"Truck_Purchased", "2"}}));
    std::string time = second["time"];
    // The sample only supplies a length: 28 characters, with seven fractional digits and a closing
    // Z. The actual time varies from run to run, which is why the prefix check above stops at its
    // opening quote.
    EXPECT_EQ(time.size(), std::string("2024-05-01T12:05:09.1234567Z").size()) << time;
    EXPECT_EQ(time.back(), 'Z');
}

TEST_F(AnalyticsFileSink, ReopeningAppendsToWhatIsThere) {
    engine::Analytics::OpenFileSink(dir.string());
    engine::Analytics::LogEvent("first");
    engine::Analytics::OpenFileSink(dir.string());  // the next run of the game
    engine::Analytics::LogEvent("second");
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "first");
    EXPECT_EQ(nlohmann::json::parse(lines[1])["event"], "second");
    // An event without parameters still writes an empty object, so readers can count on the key.
    EXPECT_EQ(nlohmann::json::parse(lines[1])["params"], nlohmann::json::object());
}

TEST_F(AnalyticsFileSink, HostileTextStaysOneValidLine) {
    engine::Analytics::OpenFileSink(dir.string());
    engine::Analytics::LogEvent("odd", {{"quote\"and\nnewline", "bad utf8 \xff\xfe end"}});
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // The parser throws on raw line breaks inside strings and on invalid UTF-8, so getting past
    // this line proves that the sink escaped the one and replaced or removed the other.
    auto line = nlohmann::json::parse(lines[0]);
    EXPECT_TRUE(line["params"].contains("quote\"and\nnewline"));
}

TEST_F(AnalyticsFileSink, UnwritableDirectoryIsReportedOnceAndNothingBreaks) {
    // A regular file where the directory should be: nothing can be created below it.
    std::ofstream(dir / "blocker") << "x";
    engine::Analytics::OpenFileSink((dir / "blocker" / "save").string());
    engine::Analytics::LogEvent("a");
    engine::Analytics::LogEvent("b");
    // One error covers the failed opening and both events; later events must not repeat it.
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log->ContainsSubstring("analytics: cannot open"));
}

TEST_F(AnalyticsFileSink, EventWithoutNameIsDropped) {
    // Ownership moves to Analytics and the returned pointer is only borrowed, so it must not be
    // used after another sink is installed.
    auto* memory = static_cast<engine::MemoryAnalyticsSink*>(
        engine::Analytics::SetSink(std::make_unique<engine::MemoryAnalyticsSink>()));
    engine::Analytics::LogEvent("");
    engine::Analytics::LogEvent("kept", "k", "v");
    ASSERT_EQ(memory->events.size(), 1u);
    EXPECT_EQ(memory->events[0].name, "kept");
    EXPECT_EQ(memory->events[0].parameters, (std::vector<engine::Parameter>{{"k", "v"}}));
    EXPECT_EQ(memory->events[0].time.Kind(), engine::DateTimeKind::Utc);
    EXPECT_TRUE(log->Contains("analytics: an event without a name was dropped"));
}
