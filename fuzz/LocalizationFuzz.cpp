// The localization asset: read or refused, never a crash or an exception.
#include <string>

#include "FuzzTarget.h"
#include "shell/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    std::string error;
    auto asset = Pluginss::Localization::Parse(fuzz::Text(data, size), error);
    FUZZ_CHECK(asset.has_value() || !error.empty());
    return 0;
}
