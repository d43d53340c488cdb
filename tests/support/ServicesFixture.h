#pragma once
// A headless scene for the service components: the ad network and analytics without testing
// hooks and with the shipped house-ad catalog, analytics captured in memory, the device online,
// an empty main-thread queue.
#include <chrono>
#include <functional>
#include <thread>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/ads/MobileAds.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsApp.h"
#include "platform/analytics/MemoryAnalyticsSink.h"
#include "platform/engine/MainThread.h"
#include "platform/network/Reachability.h"
#include "support/HeadlessScene.h"

namespace servicestest {

class ServicesFixture : public testsupport::HeadlessScene {
protected:
    engine::MemoryAnalyticsSink* analytics = nullptr;

    void SetUp() override {
        HeadlessScene::SetUp();
        analytics = static_cast<engine::MemoryAnalyticsSink*>(
            engine::Analytics::SetSink(std::make_unique<engine::MemoryAnalyticsSink>()));
        engine::Reachability::SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        // The engine reset of the base fixture returns the ad network and analytics app too.
        HeadlessScene::TearDown();
        engine::Analytics::SetSink(nullptr);
        engine::Reachability::SetOverride(std::nullopt);
    }

    // Frames until `done` holds, also waiting in real time for work on other threads; false
    // when it never does (bounded, so a fault fails instead of hanging).
    bool FramesUntil(const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Frames(1);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace servicestest
