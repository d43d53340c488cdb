// The number forms of the game's texts, over any value, and patterns (a bad pattern is a
// programming error and throws std::invalid_argument; nothing else may escape).
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "FuzzTarget.h"
#include "platform/engine/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 9) return 0;
    double real = 0;
    float single = 0;
    long long whole = 0;
    std::memcpy(&real, data, 8);
    std::memcpy(&single, data, 4);
    std::memcpy(&whole, data, 8);
    const int digits = data[8] % 16;
    const std::string general = engine::FormatGeneral(single);
    FUZZ_CHECK(!general.empty() && general.size() < 64);
    FUZZ_CHECK(!engine::FormatGeneralDouble(real).empty());
    if (std::isfinite(real) && std::fabs(real) < 1e15) {
        FUZZ_CHECK(!engine::FormatFixed(real, digits).empty());
        (void)engine::FormatHashPattern(real, digits);  // "#.##" of 0 is rightly empty
        (void)engine::RoundToInt(real);
    }
    FUZZ_CHECK(engine::FormatPadded(whole, digits).size() >= static_cast<size_t>(digits));
    (void)engine::RoundHalfEven(single);

    const std::string_view pattern = fuzz::Text(data + 9, size - 9);
    try {
        (void)engine::Format(pattern, single, real, whole, "text");
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
