#pragma once
// HouseAdCatalog: what the local ad network can serve. Two kinds of unit exist:
//
// - the published test units below, one per format, which always fill with a generated test
//   creative (whatever assets/ads/ads.json holds);
// - production units, which serve the house ads that assets/ads/ads.json lists for them, in
//   turn; a production unit with no house ad of the requested format does not fill.
//
// assets/ads/ads.json:
//
//   { "ads": [ { "id": "garage_paint", "format": "banner",
//                "units": ["ha-app-pub-7305419288305214/1000000001"],
//                "headline": "New paint jobs", "body": "...", "color": "#1F4E79",
//                "seconds": 5, "reward": { "type": "Money", "amount": 1 } } ] }
//
// "format" is banner, interstitial or rewarded; "seconds" (rewarded only, default 5) is how
// long the player watches before the close button appears; "color" is #RRGGBB; "reward"
// defaults to {"Reward", 1}. A malformed entry is skipped with a warning naming it; a file
// that does not parse leaves the catalog empty (an error line), so production units stop
// filling but nothing else breaks.
//
// Unit ids have the network's form "ha-app-pub-" + 16 digits + "/" + 10 digits.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdTypes.h"
#include "platform/engine/Math.h"

namespace engine {

struct HouseAd {
    std::string id;
    AdFormat format = AdFormat::Banner;
    std::vector<std::string> units;
    std::string headline;
    std::string body;
    Color color{0.12f, 0.31f, 0.47f, 1};
    float seconds = 5;
    Reward reward;
};

class HouseAdCatalog {
public:
    static constexpr std::string_view TestBannerUnit = "ha-app-pub-0000000000000000/0000000001";
    static constexpr std::string_view TestInterstitialUnit = "ha-app-pub-0000000000000000/0000000002";
    static constexpr std::string_view TestRewardedUnit = "ha-app-pub-0000000000000000/0000000003";

    static bool IsValidUnitId(std::string_view unit);
    // The format of a published test unit; nothing for any other unit.
    static std::optional<AdFormat> TestUnitFormat(std::string_view unit);

    // Parses ads.json text. On a file-level error the result is empty and `error` says why.
    static HouseAdCatalog Parse(std::string_view json, std::string& error);

    // The catalog the network serves from: assets/ads/ads.json, read on first use.
    static HouseAdCatalog& Shared();
    // Tests put their own catalog in place; ReloadShared goes back to the file.
    static void ReplaceShared(HouseAdCatalog catalog);
    static void ReloadShared();

    // The ad to serve for a request, or nothing with `error` set (invalid unit, format
    // mismatch, no fill). Production units rotate through their ads.
    std::optional<HouseAd> Fill(std::string_view unit, AdFormat format, LoadAdError& error);

    const std::vector<HouseAd>& Ads() const { return ads; }

private:
    std::vector<HouseAd> ads;
    std::map<std::string, std::size_t, std::less<>> rotation;  // unit -> next candidate
};

}  // namespace engine
