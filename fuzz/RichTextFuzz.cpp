// Label markup: the plain text never grows, the runs cover it exactly, and parsing twice gives
// the same answer.
#include <string>

#include "FuzzTarget.h"
#include "platform/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view markup = fuzz::Text(data, size);
    const engine::RichText::Parsed parsed = engine::RichText::Parse(markup);
    FUZZ_CHECK(parsed.plain.size() <= markup.size());
    size_t covered = 0;
    for (const auto& run : parsed.runs) {
        FUZZ_CHECK(run.start == covered && run.length > 0);
        covered += run.length;
    }
    FUZZ_CHECK(covered == parsed.plain.size());
    FUZZ_CHECK(engine::RichText::Strip(markup) == parsed.plain);
    // Text without a '<' is its own plain text.
    if (markup.find('<') == std::string_view::npos) FUZZ_CHECK(parsed.plain == markup);
    return 0;
}
