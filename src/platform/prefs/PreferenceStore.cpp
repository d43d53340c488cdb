/*
 * Holds the rules that preference stores share: NaN is kept out of float entries, and int sums
 * stop at the 32-bit limits. The public float calls check their input, then hand over to the
 * virtual Do methods; the default additions read through a Do getter and write back through a Do
 * setter. WriteScope brackets a group of writes between DoBeginScope and DoEndScope.
 */
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

float PreferenceStore::AddFloat(std::string_view key, float delta) {
    if (std::isnan(delta)) {
        Debug::LogError(fmt::format("prefs: refused to add NaN to {}; it keeps its previous value", Quoted(key)));
        return GetFloat(key, 0.0f);
    }
    return DoAddFloat(key, delta);
}

int32_t PreferenceStore::DoAddInt(std::string_view key, int64_t delta) {
    // A separate read and write, so this default is one step only where no other writer can come
    // between.
    const int32_t sum = SaturatingSum(key, DoGetInt(key, 0), delta);
    DoSetInt(key, sum);
    return sum;
}

float PreferenceStore::DoAddFloat(std::string_view key, float delta) {
    const float sum = DoGetFloat(key, 0.0f) + delta;
    // Neither operand need be NaN: infinity plus minus infinity gives one.
    if (std::isnan(sum)) {
        Debug::LogError(
            fmt::format("prefs: adding {} to {} gives NaN; it keeps its previous value", delta, Quoted(key)));
        return DoGetFloat(key, 0.0f);
    }
    DoSetFloat(key, sum);
    return sum;
}

int32_t PreferenceStore::SaturatingSum(std::string_view key, int64_t current, int64_t delta) {
    constexpr int64_t low = std::numeric_limits<int32_t>::min();
    constexpr int64_t high = std::numeric_limits<int32_t>::max();
    // Both operands of a ledger addition fit in 33 bits, far from 64-bit overflow; an outside
    // caller's extreme delta is clamped first.
    const int64_t step = std::clamp<int64_t>(delta, 2 * low, 2 * high);
    const int64_t sum = current + step;
    // With 2147483647 stored, adding 1 gives 2147483648, so 2147483647 is kept and logged.
    if (sum < low || sum > high) {
        const int64_t kept = sum < low ? low : high;
        Debug::LogError(fmt::format("prefs: {} + {} under {} is beyond the 32-bit range; it stops at {}", current,
                                    delta, Quoted(key), kept));
        return static_cast<int32_t>(kept);
    }
    return static_cast<int32_t>(sum);
}

PreferenceStore::WriteScope::WriteScope(PreferenceStore& store) : owner(&store) { owner->DoBeginScope(); }

PreferenceStore::WriteScope::~WriteScope() {
    // The result is dropped here; a caller that needs it must call Commit itself.
    if (open) Commit();
}

bool PreferenceStore::WriteScope::Commit() {
    // A repeated Commit must not end the scope twice, so it reports on the whole store instead.
    if (!open) return !owner->HasUnsavedChanges();
    open = false;
    return owner->DoEndScope();
}

std::string PreferenceStore::Quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    for (char c : text) {
        // Where char is signed, UTF-8 bytes would be negative and pass for control bytes without
        // this cast.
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
