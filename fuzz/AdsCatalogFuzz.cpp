// The house-ad catalogue: damaged entries are skipped, a damaged file serves nothing, and every
// reward that is kept lies within the ledger's bounds.
#include <string>

#include "FuzzTarget.h"
#include "platform/ads/HouseAdCatalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    engine::HouseAdCatalog catalog = engine::HouseAdCatalog::Parse(fuzz::Text(data, size), error);
    if (!error.empty()) FUZZ_CHECK(catalog.Ads().empty());
    for (const auto& ad : catalog.Ads()) {
        FUZZ_CHECK(!ad.id.empty());
        FUZZ_CHECK(ad.reward.Amount >= 0 && ad.reward.Amount <= 10'000'000);
        FUZZ_CHECK(ad.seconds >= 0 && ad.seconds <= 120);
    }
    return 0;
}
