#include "platform/prefs/PreferenceStore.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Debug.h"

namespace engine {

void PreferenceStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Debug::LogError(fmt::format("prefs: refused to store NaN under {}; it keeps its previous value", Quoted(key)));
        return;
    }
    DoSetFloat(key, value);
}

std::string PreferenceStore::Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            out += fmt::format("\\x{:02x}", byte);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

}  // namespace engine
