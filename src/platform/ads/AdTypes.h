#pragma once
// The plain values the local ad network passes around: where a banner sits and how big it is,
// a request, errors, rewards and the initialisation status. Shaped like a mobile ad SDK's, so
// the game's ad code reads as it would against one.
#include <map>
#include <string>

#include "platform/engine/EnumNames.h"

namespace engine {

enum class AdFormat { Banner, Interstitial, Rewarded };

// Where a banner is anchored on the screen. The numbers are part of the scene settings.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner's size in screen pixels. width FullWidth means "the screen's width when it loads".
struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;

    static constexpr AdSize Banner() { return {320, 50}; }
    // The anchored adaptive size for a landscape screen `width` pixels wide (FullWidth: the
    // screen's). Height is our network's rule: a twelfth of the width, kept within 50..90 px.
    static AdSize GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    // Resolves FullWidth against the current screen.
    AdSize Resolved() const;
    bool operator==(const AdSize&) const = default;
};

// Targeting would go here; the house network serves the same ads to everyone, so a request is
// empty. It is still passed everywhere a real SDK wants one.
struct AdRequest {};

// Error codes, as mobile ad SDKs number them.
enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3 };

class AdError {
public:
    AdError() = default;
    AdError(AdErrorCode errorCode, std::string errorMessage) : code(errorCode), message(std::move(errorMessage)) {}
    AdErrorCode GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
    std::string GetDomain() const { return "com.haulway.ads"; }

private:
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
};

// Why a load failed.
class LoadAdError : public AdError {
public:
    using AdError::AdError;
};

struct Reward {
    std::string Type = "Reward";
    double Amount = 1;
};

enum class AdapterState { NotReady, Ready };

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
    int Latency = 0;  // milliseconds
};

// Per-adapter readiness, handed to the Initialize callback.
class InitializationStatus {
public:
    std::map<std::string, AdapterStatus> getAdapterStatusMap() const { return adapters; }
    const AdapterStatus* getAdapterStatusForClassName(const std::string& className) const {
        auto it = adapters.find(className);
        return it == adapters.end() ? nullptr : &it->second;
    }

private:
    friend class MobileAds;
    std::map<std::string, AdapterStatus> adapters;
};

}  // namespace engine

template <>
struct engine::EnumTable<engine::AdPosition> {
    static constexpr std::pair<engine::AdPosition, std::string_view> entries[] = {
        {engine::AdPosition::Top, "Top"},
        {engine::AdPosition::Bottom, "Bottom"},
        {engine::AdPosition::TopLeft, "TopLeft"},
        {engine::AdPosition::TopRight, "TopRight"},
        {engine::AdPosition::BottomLeft, "BottomLeft"},
        {engine::AdPosition::BottomRight, "BottomRight"},
        {engine::AdPosition::Center, "Center"}};
};
template <>
struct engine::EnumTable<engine::AdFormat> {
    static constexpr std::pair<engine::AdFormat, std::string_view> entries[] = {
        {engine::AdFormat::Banner, "banner"},
        {engine::AdFormat::Interstitial, "interstitial"},
        {engine::AdFormat::Rewarded, "rewarded"}};
};
