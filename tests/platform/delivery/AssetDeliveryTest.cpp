/*
 * Runs asset pack requests from retrieval to their end against small pack.json files in a scratch
 * folder, with the network, the bandwidth and the player's consent set by the test. A request
 * advances as frames run, so the tests step frames and then read its status, error and scene list.
 * The delivery settings are reached through static calls and outlive a single request, which is
 * why the fixture resets them before and after each test. Timings follow from pack size over
 * bandwidth, at 60 frames a second.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

#include "platform/delivery/AssetDelivery.h"
#include "platform/engine/Resources.h"
#include "support/HeadlessScene.h"
#include "support/TempDir.h"

namespace {

using engine::AssetDelivery;
using engine::AssetDeliveryError;
using engine::AssetDeliveryStatus;
using engine::AssetPackRequest;

// A scratch assets/ folder with packs written by each test.
class AssetDeliveryTest : public testsupport::HeadlessScene {
protected:
    // The old assets folder is saved before it is replaced, and the bandwidth is set after Reset
    // so that the reset cannot undo it.
    void SetUp() override {
        HeadlessScene::SetUp();
        previousAssets = engine::Resources::AssetsDirectory();
        engine::Resources::SetAssetsDirectory(dir.path);
        AssetDelivery::Reset();
        AssetDelivery::SetBandwidth(10'000'000);  // 10 MB/s: a 1 MB pack takes 6 frames
    }
    // Undoes SetUp in reverse: delivery is reset while the scratch folder is still the assets
    // folder, and the base scene goes last.
    void TearDown() override {
        AssetDelivery::Reset();
        engine::Resources::SetAssetsDirectory(previousAssets);
        HeadlessScene::TearDown();
    }
    // The text is written as given, so a test can store a broken manifest. The name picks the
    // folder, which is what a request asks for; the name inside the JSON is separate and may
    // differ on purpose.
    void WritePack(const std::string& name, const std::string& json) {
        auto folder = std::filesystem::path(dir.path) / "packs" / name;
        std::filesystem::create_directories(folder);
        // The stream is a temporary, closed at the end of this statement, so the manifest is
        // complete on disk before a request reads it.
        std::ofstream(folder / "pack.json") << json;
    }
    // Records the statuses a request goes through, frame by frame, until it is done.
    std::vector<AssetDeliveryStatus> RunToEnd(AssetPackRequest& request, int maxFrames = 600) {
        // Starts with the present status, so the list is never empty and back() below is valid.
        std::vector<AssetDeliveryStatus> seen{request.status()};
        // The frame limit ends the loop for a request that never finishes; the caller then sees a
        // last status that is not a final one.
        for (int i = 0; i < maxFrames && !request.isDone(); ++i) {
            Frames(1);
            // Only changes are recorded, and only as they stand after a frame: a status entered
            // and left within one frame does not appear.
            if (seen.back() != request.status()) seen.push_back(request.status());
        }
        return seen;
    }

    testsupport::TempDir dir;
    std::string previousAssets;
};

TEST_F(AssetDeliveryTest, PackGoesPendingDownloadingLoadedWithRisingProgressAndOneNotice) {
    WritePack("update_2024", R"({"name": "update_2024", "sizeBytes": 1000000, "scenes": ["Driving", "Extra"]})");
    auto request = AssetDelivery::RetrieveAssetPack("update_2024");
    int notices = 0;
    // Subscribing after the call is early enough, because the request is still pending until a
    // frame runs.
    request->Completed.Subscribe([&](AssetPackRequest& r) {
        ++notices;
        EXPECT_EQ(r.status(), AssetDeliveryStatus::Loaded);
    });
    EXPECT_EQ(request->status(), AssetDeliveryStatus::Pending);  // never finished inside the call

    std::vector<float> progress;
    // The limit of 100 turns a stuck download into a failed assertion below instead of an endless
    // loop.
    while (!request->isDone() && progress.size() < 100) {
        Frames(1);
        progress.push_back(request->downloadProgress());
    }
    ASSERT_EQ(request->status(), AssetDeliveryStatus::Loaded);
    EXPECT_EQ(notices, 1);
    EXPECT_GT(progress.size(), 4u) << "a 1 MB pack at 10 MB/s takes several frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(request->GetAllScenePaths(), (std::vector<std::string>{"Driving", "Extra"}));
    EXPECT_TRUE(AssetDelivery::IsDownloaded("update_2024"));

    // More frames after the end show that Completed is not raised again.
    Frames(5);
    EXPECT_EQ(notices, 1);
    AssetDelivery::Release(*request, false);
    EXPECT_TRUE(request->GetAllScenePaths().empty()) << "a released pack hands out no scenes";
}

TEST_F(AssetDeliveryTest, BrokenOrMissingPacksFailWithTheirReason) {
    WritePack("notjson", "{ this is not json");
    // Valid JSON, but its name does not match the folder it was asked for by.
    WritePack("othername", R"({"name": "update_2023", "scenes": []})");
    WritePack("badscenes", R"({"name": "badscenes", "scenes": "Driving"})");
    WritePack("badsize", R"({"name": "badsize", "sizeBytes": -4})");
    // This is 2^64 - 1, which fits an unsigned 64-bit integer but not a signed one.
    WritePack("hugesize", R"({"name": "hugesize", "sizeBytes": 18446744073709551615})");
    // The name is a list instead of text, and 1e400 is beyond the range of a double.
    WritePack("oddname", R"({"name": ["oddname"], "scenes": [1e400]})");
    struct Case {
        std::string pack;
        AssetDeliveryError error;
    } cases[] = {
        {"absent", AssetDeliveryError::PackUnavailable},    {"notjson", AssetDeliveryError::InvalidManifest},
        {"othername", AssetDeliveryError::InvalidManifest}, {"badscenes", AssetDeliveryError::InvalidManifest},
        {"badsize", AssetDeliveryError::InvalidManifest},   {"hugesize", AssetDeliveryError::InvalidManifest},
        {"oddname", AssetDeliveryError::InvalidManifest},   {"../../etc", AssetDeliveryError::InvalidPackName},
        {"", AssetDeliveryError::InvalidPackName},
    };
    for (const auto& c : cases) {
        auto request = AssetDelivery::RetrieveAssetPack(c.pack);
        int notices = 0;
        request->Completed.Subscribe([&](AssetPackRequest&) { ++notices; });
        auto seen = RunToEnd(*request);
        // Even a bad name passes through Pending and fails on a later frame, so a subscriber added
        // after the call still gets its one notice. Downloading must not appear.
        EXPECT_EQ(seen, (std::vector{AssetDeliveryStatus::Pending, AssetDeliveryStatus::Failed})) << c.pack;
        EXPECT_EQ(request->error(), c.error) << c.pack;
        EXPECT_EQ(notices, 1) << c.pack;
        EXPECT_TRUE(request->GetAllScenePaths().empty());
    }
    EXPECT_TRUE(log->ContainsSubstring("asset pack \"notjson\" failed (InvalidManifest)"));
}

TEST_F(AssetDeliveryTest, LargeDownloadOverMobileDataWaitsForWifiOrConsent) {
    WritePack("big", R"({"name": "big", "sizeBytes": 200000, "scenes": ["Driving"]})");
    WritePack("small", R"({"name": "small", "sizeBytes": 1000, "scenes": []})");
    // The limit lies between the two packs: 1,000 bytes go ahead over mobile data, 200,000 wait.
    AssetDelivery::SetCellularConfirmationBytes(100000);
    AssetDelivery::SetNetwork(engine::DeliveryNetwork::Cellular);

    auto small = AssetDelivery::RetrieveAssetPack("small");
    EXPECT_EQ(RunToEnd(*small).back(), AssetDeliveryStatus::Loaded) << "below the limit nothing asks";

    // Sets the answer the next confirmation will give, so it must come before
    // ShowCellularDataConfirmation.
    AssetDelivery::SetConfirmationAnswer(false);
    auto big = AssetDelivery::RetrieveAssetPack("big");
    Frames(30);
    EXPECT_EQ(big->status(), AssetDeliveryStatus::WaitingForWifi);
    auto declined = AssetDelivery::ShowCellularDataConfirmation();
    Frames(30);
    EXPECT_EQ(declined->result, engine::CellularConfirmationResult::Declined);
    EXPECT_EQ(big->status(), AssetDeliveryStatus::WaitingForWifi) << "declining keeps it waiting";

    AssetDelivery::SetConfirmationAnswer(true);
    auto accepted = AssetDelivery::ShowCellularDataConfirmation();
    // The answer arrives in a later frame, not inside the call.
    EXPECT_FALSE(accepted->isDone());
    auto seen = RunToEnd(*big);
    EXPECT_EQ(accepted->result, engine::CellularConfirmationResult::Accepted);
    // The list opens with WaitingForWifi because recording starts before the answer takes effect.
    // At 10 MB/s the 200,000 bytes take 0.02 s, longer than one frame, so Downloading is seen on
    // the way.
    EXPECT_EQ(seen, (std::vector{AssetDeliveryStatus::WaitingForWifi, AssetDeliveryStatus::Downloading,
                                 AssetDeliveryStatus::Loaded}));
}

TEST_F(AssetDeliveryTest, WifiReturningReleasesAWaitingRequestAndGoingOfflineFailsADownload) {
    WritePack("big", R"({"name": "big", "sizeBytes": 5000000, "scenes": []})");
    // A limit of one byte makes the 5 MB pack wait on mobile data.
    AssetDelivery::SetCellularConfirmationBytes(1);
    AssetDelivery::SetNetwork(engine::DeliveryNetwork::Cellular);
    auto request = AssetDelivery::RetrieveAssetPack("big");
    Frames(3);
    ASSERT_EQ(request->status(), AssetDeliveryStatus::WaitingForWifi);
    AssetDelivery::SetNetwork(engine::DeliveryNetwork::Wifi);
    Frames(3);
    ASSERT_EQ(request->status(), AssetDeliveryStatus::Downloading);
    // The whole pack needs 0.5 s, about 30 frames, so after three frames the download is still
    // under way when the network goes.
    AssetDelivery::SetNetwork(engine::DeliveryNetwork::Offline);
    RunToEnd(*request);
    EXPECT_EQ(request->error(), AssetDeliveryError::NetworkUnavailable);
    EXPECT_FALSE(AssetDelivery::IsDownloaded("big"));
}

TEST_F(AssetDeliveryTest, RepeatedRequestsShareOneDownloadAndADownloadedPackLoadsAtOnce) {
    WritePack("update_2024", R"({"name": "update_2024", "sizeBytes": 2000000, "scenes": ["Driving"]})");
    auto first = AssetDelivery::RetrieveAssetPack("update_2024");
    Frames(2);
    auto second = AssetDelivery::RetrieveAssetPack("update_2024");
    // The 2 MB pack takes about 12 frames, so after two it is unfinished and the same request is
    // handed back.
    EXPECT_EQ(first, second);
    RunToEnd(*first);

    AssetDelivery::SetNetwork(engine::DeliveryNetwork::Offline);  // nothing left to download
    auto again = AssetDelivery::RetrieveAssetPack("update_2024");
    // A finished request is not reused: asking again gives a new one, which goes from Pending to
    // Loaded without Downloading and so works offline.
    EXPECT_NE(again, first);
    EXPECT_EQ(RunToEnd(*again), (std::vector{AssetDeliveryStatus::Pending, AssetDeliveryStatus::Loaded}));
    EXPECT_EQ(again->GetAllScenePaths(), std::vector<std::string>{"Driving"});

    // With the pack removed it has to be downloaded again, which fails because the network is
    // still offline.
    AssetDelivery::RemoveAssetPack("update_2024");
    auto gone = AssetDelivery::RetrieveAssetPack("update_2024");
    RunToEnd(*gone);
    EXPECT_EQ(gone->error(), AssetDeliveryError::NetworkUnavailable);
}

TEST_F(AssetDeliveryTest, CancelEndsAnUnfinishedRequest) {
    WritePack("big", R"({"name": "big", "sizeBytes": 50000000})");
    // 50 MB would take 5 s, or 300 frames, which is within RunToEnd's 600; without the cancel the
    // request would load, so the error below comes from the cancel.
    auto request = AssetDelivery::RetrieveAssetPack("big");
    Frames(3);
    request->AttemptCancel();
    RunToEnd(*request);
    EXPECT_EQ(request->error(), AssetDeliveryError::Cancelled);
    request->AttemptCancel();  // after the end: nothing
    EXPECT_EQ(request->status(), AssetDeliveryStatus::Failed);
}

}  // namespace
