/*
 * Reads house ads from JSON and picks one for each ad request. Parse turns the text into a
 * catalog, with ReadAd checking each entry so that a bad one is skipped without losing the rest.
 * One shared catalog, loaded on first use, serves the game and can be replaced or reloaded. Fill
 * validates the unit id, answers test units with a generated creative, and otherwise rotates
 * through the ads that match both unit and format.
 */
#include "platform/ads/HouseAdCatalog.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kUnitPrefix = "ha-app-pub-";

// Empty text counts as no digits and gives false.
bool AllDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes `out` only when all six hex digits are good, so a failure keeps the caller's colour. In
// "#1F4E79" the pair 1F is 1 * 16 + 15 = 31, and 31 / 255 gives a red of about 0.12.
bool ParseColor(const std::string& text, Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], 1};
    return true;
}

// The reward is left at its default, so a rewarded test ad still has one to hand over.
HouseAd TestCreative(AdFormat format) {
    HouseAd ad;
    ad.id = "test_" + EnumName(format);
    ad.format = format;
    ad.headline = "Test Ad";
    ad.body = "This is a test " + EnumName(format) + " ad from the Haulway house network.";
    ad.color = {0.2f, 0.2f, 0.2f, 1};
    ad.seconds = 5;
    return ad;
}

// One entry of "ads"; false (with `why`) when it cannot be served.
bool ReadAd(const nlohmann::json& entry, HouseAd& ad, std::string& why) {
    if (!entry.is_object()) {
        why = "not an object";
        return false;
    }
    // An absent key is accepted when the field is optional, and `out` then keeps its default; a
    // value that is not a string fails either way.
    auto text = [&](const char* key, std::string& out, bool required) {
        auto it = entry.find(key);
        if (it == entry.end()) return !required;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (!text("id", ad.id, true) || ad.id.empty()) {
        why = "no \"id\"";
        return false;
    }
    std::string format;
    if (!text("format", format, true) || !TryParseEnum(format, true, ad.format)) {
        why = "\"format\" is not banner, interstitial or rewarded";
        return false;
    }
    auto units = entry.find("units");
    if (units == entry.end() || !units->is_array()) {
        why = "no \"units\" list";
        return false;
    }
    // One malformed unit id rejects the whole entry, not just that unit. An empty list passes, but
    // such an ad can never be picked by Fill.
    for (const auto& u : *units) {
        if (!u.is_string() || !HouseAdCatalog::IsValidUnitId(u.get<std::string>())) {
            why = "a unit id is not of the form ha-app-pub-<16 digits>/<10 digits>";
            return false;
        }
        ad.units.push_back(u.get<std::string>());
    }
    if (!text("headline", ad.headline, false) || !text("body", ad.body, false)) {
        why = "\"headline\" and \"body\" must be texts";
        return false;
    }
    std::string color;
    // An empty colour string is treated like a missing one and keeps the default colour.
    if (!text("color", color, false) || (!color.empty() && !ParseColor(color, ad.color))) {
        why = "\"color\" is not #RRGGBB";
        return false;
    }
    if (auto s = entry.find("seconds"); s != entry.end()) {
        // Both ends are allowed: 0 and 120 pass, 120.5 does not.
        if (!s->is_number() || s->get<double>() < 0 || s->get<double>() > 120) {
            why = "\"seconds\" is not a number of seconds from 0 to 120";
            return false;
        }
        ad.seconds = s->get<float>();
    }
    if (auto r = entry.find("reward"); r != entry.end()) {
        // end() stands in when the reward is not an object, since find by key needs one. The test
        // below checks is_object and end() before it reads through either iterator.
        auto type = r->is_object() ? r->find("type") : r->end();
        auto amount = r->is_object() ? r->find("amount") : r->end();
        if (!r->is_object() || type == r->end() || !type->is_string() || amount == r->end() || !amount->is_number()) {
            why = "\"reward\" needs a text \"type\" and a number \"amount\"";
            return false;
        }
        // A reward pays into the player's balances: the same bounds as a job's price.
        if (amount->get<double>() < 0 || amount->get<double>() > 10'000'000) {
            why = "\"reward\" amount is not from 0 to 10000000";
            return false;
        }
        ad.reward = {type->get<std::string>(), amount->get<double>()};
    }
    return true;
}

// Holds the one shared catalog in a function-local static, so the file is read on the first call
// rather than at program start. A missing or unreadable file still yields a usable, empty catalog,
// and test units keep filling from it.
HouseAdCatalog& SharedSlot() {
    static HouseAdCatalog catalog = [] {
        HouseAdCatalog loaded;
        std::optional<std::string> text = Resources::LoadText("ads/ads");
        if (!text) {
            Debug::LogWarning("ads: assets/ads/ads.json not found; production ad units will not fill");
            return loaded;
        }
        std::string error;
        loaded = HouseAdCatalog::Parse(*text, error);
        if (!error.empty())
            Debug::LogError("ads: assets/ads/ads.json: " + error + "; production ad units will not fill");
        return loaded;
    }();
    return catalog;
}

}  // namespace

bool HouseAdCatalog::IsValidUnitId(std::string_view unit) {
    if (!unit.starts_with(kUnitPrefix)) return false;
    unit.remove_prefix(kUnitPrefix.size());
    // After the prefix come 16 digits, a slash and 10 digits, 27 characters in all. The length is
    // tested first, which keeps the index and both substr calls in range.
    return unit.size() == 27 && unit[16] == '/' && AllDigits(unit.substr(0, 16)) && AllDigits(unit.substr(17));
}

std::optional<AdFormat> HouseAdCatalog::TestUnitFormat(std::string_view unit) {
    if (unit == TestBannerUnit) return AdFormat::Banner;
    if (unit == TestInterstitialUnit) return AdFormat::Interstitial;
    if (unit == TestRewardedUnit) return AdFormat::Rewarded;
    return std::nullopt;
}

HouseAdCatalog HouseAdCatalog::Parse(std::string_view json, std::string& error) {
    HouseAdCatalog catalog;
    error.clear();
    // With exceptions turned off, bad JSON comes back as a discarded value, checked next.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return catalog;
    }
    if (!doc.is_object()) {
        error = "the top level is not an object";
        return catalog;
    }
    auto list = doc.find("ads");
    if (list == doc.end()) return catalog;  // no house ads: valid, production units just never fill
    if (!list->is_array()) {
        error = "\"ads\" is not a list";
        return catalog;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        HouseAd ad;
        std::string why;
        bool read = false;
        // The catch confines a JSON type error to its own entry, so the loop goes on with the next
        // one.
        try {
            read = ReadAd((*list)[i], ad, why);
        } catch (const nlohmann::json::exception& e) {
            why = e.what();  // a value of a kind the reader did not expect
        }
        if (read) {
            catalog.ads.push_back(std::move(ad));
        } else {
            // An entry that failed after its id was read is named by that id; otherwise its
            // zero-based position is used, as in "entry 2".
            std::string name = ad.id.empty() ? "entry " + std::to_string(i) : "\"" + ad.id + "\"";
            Debug::LogWarning("ads: house ad " + name + " skipped: " + why);
        }
    }
    return catalog;
}

HouseAdCatalog& HouseAdCatalog::Shared() { return SharedSlot(); }
// The rotation positions are replaced along with the ads, so each unit starts again from its first
// candidate.
void HouseAdCatalog::ReplaceShared(HouseAdCatalog catalog) { SharedSlot() = std::move(catalog); }

void HouseAdCatalog::ReloadShared() {
    std::optional<std::string> text = Resources::LoadText("ads/ads");
    std::string error;
    // A missing file empties the catalog without a log line here, unlike the first load, which
    // warns.
    SharedSlot() = text ? Parse(*text, error) : HouseAdCatalog{};
    if (!error.empty()) Debug::LogError("ads: assets/ads/ads.json: " + error + "; production ad units will not fill");
}

// `error` is written only when nothing is returned. The call also advances the unit's rotation, so
// two equal requests can get different ads.
std::optional<HouseAd> HouseAdCatalog::Fill(std::string_view unit, AdFormat format, LoadAdError& error) {
    if (!IsValidUnitId(unit)) {
        error = LoadAdError(AdErrorCode::InvalidRequest, "Invalid ad unit id: " + std::string(unit));
        return std::nullopt;
    }
    // Test units are answered before the ads list is consulted, so the file cannot override them.
    if (auto testFormat = TestUnitFormat(unit)) {
        if (*testFormat != format) {
            error = LoadAdError(AdErrorCode::InvalidRequest, "The test unit " + std::string(unit) + " serves " +
                                                                 EnumName(*testFormat) + " ads, not " +
                                                                 EnumName(format) + " ads.");
            return std::nullopt;
        }
        return TestCreative(format);
    }
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < ads.size(); ++i) {
        if (ads[i].format != format) continue;
        for (const auto& u : ads[i].units)
            if (u == unit) {
                candidates.push_back(i);
                // A unit listed twice in one ad still counts once, which keeps the turns even.
                break;
            }
    }
    if (candidates.empty()) {
        error = LoadAdError(AdErrorCode::NoFill, "No fill.");
        return std::nullopt;
    }
    auto slot = rotation.find(unit);
    // The map compares string_view keys directly, so a string is built just for a unit's first
    // fill.
    if (slot == rotation.end()) slot = rotation.emplace(std::string(unit), 0).first;
    // The position is shared by all formats of a unit, and their candidate counts may differ. A
    // position of 2 left by a format with three ads becomes 2 % 2 = 0 for one with two, so the
    // modulo keeps the index in range.
    HouseAd chosen = ads[candidates[slot->second % candidates.size()]];
    // With three candidates the position runs 0, 1, 2 and back to 0.
    slot->second = (slot->second + 1) % candidates.size();
    return chosen;
}

}  // namespace engine
