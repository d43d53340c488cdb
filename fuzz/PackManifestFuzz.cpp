// A pack's manifest: read or refused, the size within bounds.
#include <string>

#include "FuzzTarget.h"
#include "platform/delivery/AssetPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    // The name is given by the caller rather than taken from the manifest bytes, so the check on
    // pack->name below proves that no input text can replace it.
    auto pack = engine::AssetPack::Parse("update_2023", fuzz::Text(data, size), error);
    if (pack) {
        FUZZ_CHECK(pack->name == "update_2023");
        FUZZ_CHECK(pack->sizeBytes >= 0);
        for (const auto& scene : pack->scenePaths) FUZZ_CHECK(!scene.empty());
    } else {
        FUZZ_CHECK(!error.empty());
    }
    return 0;
}
