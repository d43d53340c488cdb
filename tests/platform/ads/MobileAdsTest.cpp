/*
 * Checks that MobileAds::Initialize reports back through its callback once, on a later frame and
 * not inside the call. The fixture's Frames drives the frames that deliver it.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/ads/MobileAds.h"

using engine::InitializationStatus;

namespace {
class MobileAdsTest : public adstest::AdsFixture {};
}  // namespace

TEST_F(MobileAdsTest, InitializeCompletesOnALaterFrameWithAReadyAdapter) {
    int calls = 0;
    const InitializationStatus* got = nullptr;
    // The status pointer is kept and read after the callback has returned, so this test also
    // relies on the status outliving the callback.
    engine::MobileAds::Initialize([&](InitializationStatus* status) {
        ++calls;
        got = status;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(engine::MobileAds::IsInitialized());
    Frames(1);
    ASSERT_EQ(calls, 1);
    ASSERT_NE(got, nullptr);
    const engine::AdapterStatus* adapter = got->getAdapterStatusForClassName("HaulwayHouseAds");
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(adapter->InitializationState, engine::AdapterState::Ready);
    EXPECT_TRUE(engine::MobileAds::IsInitialized());
    Frames(3);
    EXPECT_EQ(calls, 1);
}

TEST_F(MobileAdsTest, TestHookDeliversNoStatus) {
    engine::MobileAds::Testing::initWithoutStatus = true;
    bool called = false;
    // Starts as a non-null dummy that is never dereferenced, so the null seen later must have come
    // from the callback.
    InitializationStatus* got = reinterpret_cast<InitializationStatus*>(1);
    engine::MobileAds::Initialize([&](InitializationStatus* status) {
        called = true;
        got = status;
    });
    Frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(got, nullptr);
    // The callback running is not enough: without a status the ads stay uninitialized.
    EXPECT_FALSE(engine::MobileAds::IsInitialized());
}
