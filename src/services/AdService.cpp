/*
 * Keeps the game's ads going from a single service object that holds at most one banner, one
 * interstitial and one rewarded ad. Once the ad network reports its status, an interstitial is
 * requested, and a banner too if enabled. An interstitial that closes or fails to open triggers
 * the request for the next, while a rewarded ad is loaded only when asked for. Load results and ad
 * events can arrive after the service is gone, so those callbacks hold a Ref and test it first.
 */
#include "services/AdService.h"

#include <utility>

#include "platform/ads/MobileAds.h"
#include "platform/engine/Debug.h"
#include "platform/engine/SingleInstance.h"
#include "services/AdUnits.h"

const std::string AdService::BannerID{AdUnits::Banner};
const std::string AdService::BannerTestID{AdUnits::BannerTest};
const std::string AdService::InterstitialID{AdUnits::Interstitial};
const std::string AdService::InterstitialTestID{AdUnits::InterstitialTest};
const std::string AdService::RewardedID{AdUnits::Rewarded};
const std::string AdService::RewardTestID{AdUnits::RewardedTest};

AdService* AdService::Instance() { return engine::FindOrCreateInstance(instance, "AdService"); }

// Start and OnDestroy both rely on this flag, so the registration has to happen here, before
// either runs.
void AdService::Awake() { duplicate = !engine::RegisterSingleInstance(instance, this); }

void AdService::Start() {
    // A newcomer is gone at the end of this frame; it must not start a second ad cycle.
    if (duplicate) return;
    engine::MobileAds::Initialize([self = engine::Ref<AdService>(this)](engine::InitializationStatus* status) {
        if (self) self->OnInitialized(status);
    });
}

void AdService::OnDestroy() {
    if (duplicate) return;
    if (banner) banner->Destroy();
    // Destroy is called explicitly because these are shared pointers: a reset only drops this
    // service's reference, and the ad would live on if another holder remained.
    if (interstitial) interstitial->Destroy();
    if (rewarded) rewarded->Destroy();
    banner.reset();
    interstitial.reset();
    rewarded.reset();
}

// The ad cycle begins here. Without a status nothing is requested, and this class does not try to
// initialize again.
void AdService::OnInitialized(engine::InitializationStatus* status) {
    if (!status) {
        engine::Debug::LogError("Ad network initialization failed: no initialization status was delivered.");
        return;
    }
    RequestInterstitial();
    if (EnableBanner) RequestBanner();
}

void AdService::RequestBanner() {
    // One banner view for the whole run; asking again reloads it.
    if (!banner) {
        banner = std::make_unique<engine::BannerView>(
            BannerUnit(), engine::AdSize::GetLandscapeAnchoredAdaptiveBannerAdSizeWithWidth(engine::AdSize::FullWidth),
            DefaultBannerPosition);
        // The handler must unsubscribe itself after the first load, but its token is known only
        // once Subscribe returns. The shared token lets the lambda read the value filled in
        // afterwards.
        auto token = std::make_shared<engine::SubscriptionToken>(0);
        engine::BannerView* view = banner.get();
        *token = view->OnBannerAdLoaded.Subscribe([view, token] { view->OnBannerAdLoaded.Unsubscribe(*token); });
    }
    banner->LoadAd(engine::AdRequest{});
}

// The old ad is dropped before the new one arrives, so InterstitialLoaded() is false and
// ShowInterstitial() does nothing while the load is under way.
void AdService::RequestInterstitial() {
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    engine::InterstitialAd::Load(InterstitialUnit(), engine::AdRequest{},
                                 [self = engine::Ref<AdService>(this)](std::shared_ptr<engine::InterstitialAd> ad,
                                                                       const engine::LoadAdError* error) {
                                     // The service went away during the load; nobody else will
                                     // take this ad, so it is destroyed here.
                                     if (!self) {
                                         if (ad) ad->Destroy();
                                         return;
                                     }
                                     if (error || !ad) return;  // no retry: the next request follows a shown ad only
                                     self->OnInterstitialLoaded(std::move(ad));
                                 });
}

void AdService::OnInterstitialLoaded(std::shared_ptr<engine::InterstitialAd> ad) {
    if (interstitial) interstitial->Destroy();  // at most one, even if two loads overlapped
    interstitial = std::move(ad);
    engine::Ref<AdService> self(this);
    interstitial->OnAdFullScreenContentClosed.Subscribe([self] {
        if (!self) return;
        engine::Debug::Log("Interstitial ad full screen content closed.");
        self->RequestInterstitial();
    });
    // A failed opening asks for a replacement just as a closed ad does; otherwise the cycle would
    // stop here.
    interstitial->OnAdFullScreenContentFailed.Subscribe([self](engine::AdError error) {
        if (!self) return;
        engine::Debug::LogError("Interstitial ad failed to open full screen content with error : " +
                                error.GetMessage());
        self->RequestInterstitial();
    });
}

void AdService::ShowBanner() {
    if (banner) banner->Show();
}

void AdService::HideBanner() {
    if (banner) banner->Hide();
}

void AdService::ShowInterstitial() {
    // Does nothing when no interstitial is held, so callers need not check first.
    if (interstitial) interstitial->Show();
}

bool AdService::InterstitialLoaded() const { return interstitial && interstitial->CanShowAd(); }

bool AdService::RewardedLoaded() const { return rewarded && rewarded->CanShowAd(); }

// The reward is kept in the service, not with the ad, so the latest request decides what is paid.
// Note the swapped order: RequestRewarded(50, 1) later invokes OnRewarded with (1, 50).
void AdService::RequestRewarded(int32_t CurrencyAmount, int32_t CurrencyIndex) {
    RewardType = CurrencyIndex;
    Amount = CurrencyAmount;
    if (rewarded) {
        rewarded->Destroy();
        rewarded.reset();
    }
    engine::RewardedAd::Load(RewardedUnit(), engine::AdRequest{},
                             [self = engine::Ref<AdService>(this)](std::shared_ptr<engine::RewardedAd> ad,
                                                                   const engine::LoadAdError* error) {
                                 if (!self) {
                                     if (ad) ad->Destroy();
                                     return;
                                 }
                                 if (error || !ad) return;  // dropped silently
                                 // Two loads may overlap; the one that finishes last is kept and
                                 // the earlier ad destroyed.
                                 if (self->rewarded) self->rewarded->Destroy();
                                 self->rewarded = std::move(ad);
                             });
}

void AdService::ShowRewarded() {
    if (!RewardedLoaded()) return;
    // The network's own Reward value is ignored; the type and amount stored by RequestRewarded are
    // paid. Nothing is paid if the service is gone by then.
    rewarded->Show([self = engine::Ref<AdService>(this)](engine::Reward) {
        if (self) OnRewarded.Invoke(self->RewardType, self->Amount);
    });
}
