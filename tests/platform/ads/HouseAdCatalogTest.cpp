/*
 * Checks how HouseAdCatalog turns JSON text into house ads and answers fill requests for them.
 * Parse reports a file-level failure through its error string, but a single bad entry through a
 * logged warning, so the tests read both channels. Fill returns an ad or leaves a LoadAdError
 * whose code separates a wrong request from a lack of ads. The fixture captures the log around
 * each test, which makes exact warning counts possible.
 */
#include <gtest/gtest.h>
#include <memory>

#include "AdsFixture.h"
#include "platform/ads/HouseAdCatalog.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

using engine::AdErrorCode;
using engine::AdFormat;
using engine::HouseAdCatalog;
using engine::LoadAdError;

namespace {

class HouseAdCatalogTest : public ::testing::Test {
protected:
    // Echo goes off before the capture starts, so the warnings that the tests provoke on purpose
    // stay out of the test output.
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        log = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        log.reset();
        engine::Debug::SetEchoToStderr(true);
    }
    std::unique_ptr<engine::LogCapture> log;
};

}  // namespace

// The accepted form is the prefix, 16 digits, a slash and 10 digits. Each bad id breaks one part:
// 15 digits, a dash for the slash, another prefix, a letter among the digits, 11 digits at the
// end.
TEST_F(HouseAdCatalogTest, UnitIdForm) {
    EXPECT_TRUE(HouseAdCatalog::IsValidUnitId("ha-app-pub-0000000000000000/0000000001"));
    for (const char* bad : {"", "ha-app-pub-000000000000000/0000000001", "ha-app-pub-0000000000000000-0000000001",
                            "ca-app-pub-0000000000000000/0000000001", "ha-app-pub-000000000000000a/0000000001",
                            "ha-app-pub-0000000000000000/00000000011"})
        EXPECT_FALSE(HouseAdCatalog::IsValidUnitId(bad)) << bad;
}

// The test units are filled without any parsed ads, yet they are still tied to one format: asking
// for the banner unit as an interstitial is an invalid request, not a missing fill.
TEST_F(HouseAdCatalogTest, TestUnitsAlwaysFillTheirOwnFormat) {
    HouseAdCatalog empty;  // no house ads at all
    LoadAdError error;
    auto banner = empty.Fill(HouseAdCatalog::TestBannerUnit, AdFormat::Banner, error);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->headline, "Test Ad");
    EXPECT_TRUE(empty.Fill(HouseAdCatalog::TestInterstitialUnit, AdFormat::Interstitial, error));
    EXPECT_TRUE(empty.Fill(HouseAdCatalog::TestRewardedUnit, AdFormat::Rewarded, error));

    EXPECT_FALSE(empty.Fill(HouseAdCatalog::TestBannerUnit, AdFormat::Interstitial, error));
    EXPECT_EQ(error.GetCode(), AdErrorCode::InvalidRequest);
}

TEST_F(HouseAdCatalogTest, ProductionUnitsRotateAndMayNotFill) {
    std::string parseError;
    HouseAdCatalog catalog = HouseAdCatalog::Parse(adstest::kCatalog, parseError);
    ASSERT_EQ(parseError, "");
    ASSERT_EQ(catalog.Ads().size(), 4u);

    LoadAdError error;
    std::vector<std::string> served;
    // Three requests against two matching ads show the wrap-around: i1, i2, then i1 again. The
    // result is dereferenced unchecked, so a missing fill here would break the test itself.
    for (int i = 0; i < 3; ++i)
        served.push_back(catalog.Fill(adstest::kInterstitialUnit, AdFormat::Interstitial, error)->id);
    EXPECT_EQ(served, (std::vector<std::string>{"i1", "i2", "i1"}));

    auto rewarded = catalog.Fill(adstest::kRewardedUnit, AdFormat::Rewarded, error);
    ASSERT_TRUE(rewarded);
    EXPECT_FLOAT_EQ(rewarded->seconds, 3);
    EXPECT_EQ(rewarded->reward.Type, "Coins");
    EXPECT_EQ(rewarded->reward.Amount, 25);
    // Colour bytes are scaled by 255, so a green of 0x20 becomes 32 / 255, about 0.125.
    EXPECT_FLOAT_EQ(catalog.Ads()[0].color.g, 0x20 / 255.0f);

    // A well-formed unit with no ad for the requested format gives NoFill, even when the unit has
    // ads of another format. Only a malformed id gives InvalidRequest.
    EXPECT_FALSE(catalog.Fill(adstest::kEmptyUnit, AdFormat::Banner, error));
    EXPECT_EQ(error.GetCode(), AdErrorCode::NoFill);
    EXPECT_FALSE(catalog.Fill(adstest::kBannerUnit, AdFormat::Interstitial, error));  // a banner unit
    EXPECT_EQ(error.GetCode(), AdErrorCode::NoFill);
    EXPECT_FALSE(catalog.Fill("not-a-unit", AdFormat::Banner, error));
    EXPECT_EQ(error.GetCode(), AdErrorCode::InvalidRequest);
}

TEST_F(HouseAdCatalogTest, DamagedFilesLeaveNothingToServe) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {"{ not json", "not valid JSON"},
        {"[1, 2]", "the top level is not an object"},
        {R"({"ads": {"id": "x"}})", "\"ads\" is not a list"},
    };
    for (const Case& c : cases) {
        std::string error;
        HouseAdCatalog catalog = HouseAdCatalog::Parse(c.json, error);
        EXPECT_EQ(error, c.error) << c.json;
        EXPECT_TRUE(catalog.Ads().empty()) << c.json;
    }
    std::string error;
    // An object without an "ads" key counts as an empty catalog and sets no error.
    EXPECT_TRUE(HouseAdCatalog::Parse("{}", error).Ads().empty());
    EXPECT_EQ(error, "");
}

TEST_F(HouseAdCatalogTest, BadEntriesAreSkippedByName) {
    std::string error;
    HouseAdCatalog catalog = HouseAdCatalog::Parse(R"({"ads": [
        {"id": "ok", "format": "banner", "units": ["ha-app-pub-1111111111111111/0000000001"]},
        {"id": "noformat", "format": "popup", "units": []},
        {"id": "badunit", "format": "banner", "units": ["ha-app-pub-1/2"]},
        {"id": "badcolor", "format": "banner", "units": [], "color": "blue"},
        {"id": "longwatch", "format": "rewarded", "units": [], "seconds": 1000},
        {"id": "debt", "format": "rewarded", "units": [], "reward": {"type": "Coins", "amount": -500}},
        {"format": "banner", "units": []},
        42
    ]})",
                                                   error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(catalog.Ads().size(), 1u);
    EXPECT_EQ(catalog.Ads()[0].id, "ok");
    // Seven of the eight entries are refused with one warning each, the bare number 42 included.
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Warning), 7);
    EXPECT_TRUE(log->Contains("ads: house ad \"debt\" skipped: \"reward\" amount is not from 0 to 10000000"));
    EXPECT_TRUE(
        log->Contains("ads: house ad \"noformat\" skipped: \"format\" is not banner, interstitial or rewarded"));
    // Without an id the entry is named by its zero-based position: "ok" is entry 0, so the one
    // lacking an id is entry 6.
    EXPECT_TRUE(log->Contains("ads: house ad entry 6 skipped: no \"id\""));
}

TEST_F(HouseAdCatalogTest, ShippedCatalogParsesCleanly) {
    auto text = engine::Resources::LoadText("ads/ads");
    ASSERT_TRUE(text);
    std::string error;
    HouseAdCatalog catalog = HouseAdCatalog::Parse(*text, error);
    EXPECT_EQ(error, "");
    EXPECT_FALSE(catalog.Ads().empty());
    // Skipped entries leave the error string empty, so only the warning count shows that every
    // shipped entry was accepted.
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Warning), 0);
}
