/*
 * Keeps a banner, an interstitial and a current rewarded ad on the SDK that AdSdkService owns, and
 * replaces the last two when they close or fail. InitializeAds has to come first: the SDK's answer
 * to it starts the three loads. Events come back through handlers bound to each ad object, which
 * log them, load replacements and pass rewarded outcomes to successAction, failAction and
 * closedAction. Those callbacks stay stored until others replace them.
 */
#include "ads/mob_ads_network.h"

#include "ads/ad_sdk_service.h"
#include "ads/ads_manager.h"
#include "engine/app/app_services.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "level/game_manager.h"
#include "platform/adsdk/banner_view.h"
#include "platform/adsdk/interstitial_ad.h"
#include "platform/adsdk/rewarded_ad.h"
#include "platform/adsdk/sdk.h"
#include "progress/keys.h"

namespace wg {

namespace {

// Copies the callback first: it may register a new one while it runs.
void call(const std::function<void()>& action) {
    // An empty std::function tests false and is skipped; calling it would throw. closedAction is
    // empty until a screen sets it.
    if (auto copy = action) copy();
}

}  // namespace

// Defined here, where the ad types are complete: the unique_ptr members need the full types to
// destroy their ads, and the header only forward-declares them.
MobAdsNetwork::MobAdsNetwork() = default;
MobAdsNetwork::~MobAdsNetwork() = default;

void MobAdsNetwork::describe(Describe<MobAdsNetwork>& d) {
    d.field("BannerID", &MobAdsNetwork::BannerID);
    d.field("RewardedVideoId", &MobAdsNetwork::RewardedVideoId);
    d.field("PackageName", &MobAdsNetwork::PackageName);
    d.field("InterstitialIds", &MobAdsNetwork::InterstitialIds);
    d.field("interstitialCounter", &MobAdsNetwork::interstitialCounter);
    d.field("initialized", &MobAdsNetwork::initialized);
    d.field("initializedCalled", &MobAdsNetwork::initializedCalled);
    d.method("InitializeAds", &MobAdsNetwork::InitializeAds);
    d.method("loadBanner", &MobAdsNetwork::loadBanner);
    d.method("showBanner", &MobAdsNetwork::showBanner);
    d.method("HideBanner", &MobAdsNetwork::HideBanner);
    // LoadInterstitial is overloaded, so the cast picks the version that takes an index.
    d.method("LoadInterstitial", static_cast<void (MobAdsNetwork::*)(int)>(&MobAdsNetwork::LoadInterstitial));
    d.method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
    d.method("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd);
    d.method("ShowRewardedVideo", &MobAdsNetwork::ShowRewardedVideo);
    d.method("RemoveRewardedEvents", &MobAdsNetwork::RemoveRewardedEvents);
    d.method("RateUs", &MobAdsNetwork::RateUs);
}

void MobAdsNetwork::onCreate() {
    // A duplicate removes itself before it can become persistent or replace instance, and returns
    // at once because its object has been destroyed.
    if (instance && instance.get() != this) {
        world()->destroyImmediate(&object());
        return;
    }
    world()->dontDestroyOnLoad(&object());
    instance = this;
}

void MobAdsNetwork::onFirstTick() {
    if (initialized) return;
    // An empty name is reported but stops nothing here; RateUs later builds the store page address
    // from it.
    if (PackageName.empty())
        world()->log().error("Enter a valid package name in inspector view!");
    else
        log("Package Name IS :" + PackageName);
}

// Returns at once when initialized is set, which happens in OnInitializationComplete and not in
// this call. Offline, it starts a retry and leaves; without AppServices the connection cannot be
// tested and it goes ahead.
void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    const auto* app = world()->service<AppServices>();
    if (app && !app->internetReachable()) {
        startRoutine(RetryInitialization());
        return;
    }
    adsdk::Sdk* ads = sdk();
    if (!ads) return;
    // The mediated network hears about consent only after the player has answered: a stored 1
    // means yes, any other stored number no. This comes before initialize so that the answer is in
    // place when the networks start.
    if (const auto* store = world()->service<SavedStore>(); store && store->hasKey(keys::ConsentSet))
        ads->mobileAds()
            .mediatedNetwork(std::string(kMediatedAdNetwork))
            .setHasUserConsent(store->getInt(keys::ConsentSet) == 1);
    // The adapter may be gone by the time the SDK answers.
    Ref<MobAdsNetwork> self(this);
    ads->mobileAds().initialize([self](const adsdk::InitializationStatus&) {
        if (self) self->OnInitializationComplete();
    });
    ads->mobileAds().setIosAppPauseOnBackground(true);
}

// Waits in real time, so a paused game goes on retrying; only one retry waits at a time.
TimedRoutine MobAdsNetwork::RetryInitialization() {
    // The retry already waiting will call InitializeAds itself, so this one ends without doing so.
    if (initializedCalled) {
        co_await realSeconds(0);
        co_return;
    }
    initializedCalled = true;
    co_await realSeconds(5);
    // Cleared before the call: if the connection is still missing, InitializeAds starts a new
    // retry, which would give up on seeing the flag set, and the retrying would stop.
    initializedCalled = false;
    InitializeAds();
}

void MobAdsNetwork::OnInitializationComplete() {
    LoadInterstitial(0);
    loadBanner();
    CreateAndLoadRewardedAd();
    // Matches the index 0 loaded above, so the next step of the rotation goes to index 1.
    interstitialCounter = 0;
    initialized = true;
}

adsdk::AdRequest MobAdsNetwork::CreateAdRequest() {
    adsdk::AdRequest::Builder builder;
    builder.addKeyword("game");
    const auto* store = world()->service<SavedStore>();
    // Only a stored 1 allows personalised ads; a missing store or any other value adds npa=1. The
    // store is read for each request, so a changed answer counts from the next load.
    if (!store || store->getInt(keys::ConsentSet) != 1) builder.addExtra("npa", "1");
    return builder.build();
}

void MobAdsNetwork::loadBanner() {
    adsdk::Sdk* ads = sdk();
    if (!ads) return;
    // Destroys the old banner before the new one is built; assignment alone would let both exist
    // for a moment.
    bannerView.reset();
    bannerView = std::make_unique<adsdk::BannerView>(*ads, BannerID, adsdk::AdSize::smartBanner(),
                                                     adsdk::AdPosition::Top);
    auto& events = bannerView->events;
    events.onAdLoaded = [this] { HandleAdLoaded(); };
    events.onAdFailedToLoad = [this](const adsdk::AdError& e) { HandleAdFailedToLoad(e.message); };
    events.onAdOpening = [this] { HandleAdOpened(); };
    events.onAdClosed = [this] { HandleAdClosed(); };
    events.onAdLeftApplication = [this] { HandleAdLeftApplication(); };
    bannerView->load(CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
    if (bannerView) bannerView->show();
}

void MobAdsNetwork::HideBanner() {
    if (bannerView) bannerView->hide();
}

void MobAdsNetwork::LoadInterstitial(int id) {
    if (InterstitialIds.empty()) {
        if (!reportedNoInterstitialIds)
            world()->log().error("MobAdsNetwork has no InterstitialIds: no interstitial is loaded");
        reportedNoInterstitialIds = true;
        return;
    }
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        // The other overload picks an index inside the list, which is known not to be empty here,
        // so the two cannot go on calling each other.
        LoadInterstitial();
        return;
    }
    adsdk::Sdk* ads = sdk();
    if (!ads) return;
    interstitial.reset();
    interstitial = std::make_unique<adsdk::InterstitialAd>(*ads, InterstitialIds[id]);
    auto& events = interstitial->events;
    events.onAdLoaded = [this] { HandleInterstitialLoaded(); };
    events.onAdFailedToLoad = [this](const adsdk::AdError& e) { HandleInterstitialFailedToLoad(e.message); };
    events.onAdOpening = [this] { HandleInterstitialOpened(); };
    events.onAdClosed = [this] { HandleInterstitialClosed(); };
    events.onAdLeftApplication = [this] { HandleInterstitialLeftApplication(); };
    interstitial->load(CreateAdRequest());
}

// Moves to the next id and wraps round. With two ids and the counter at 0 it loads index 1; the
// next call reaches 2, past the end, and goes back to 0. From the initial -1 the first step lands
// on 0.
void MobAdsNetwork::LoadInterstitial() {
    ++interstitialCounter;
    if (interstitialCounter < static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial(interstitialCounter);
        return;
    }
    interstitialCounter = 0;
    LoadInterstitial(0);
}

void MobAdsNetwork::ShowInterstitial() {
    // An interstitial that is not loaded yet is skipped, and the request is not remembered for
    // later.
    if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    adsdk::Sdk* ads = sdk();
    if (!ads) return;
    // Moving the pointer keeps the ad object itself alive at its address and leaves rewardedAd
    // free for the new one.
    if (rewardedAd) earlierRewardedAds.push_back(std::move(rewardedAd));
    rewardedAd = std::make_unique<adsdk::RewardedAd>(*ads, RewardedVideoId);
    auto& events = rewardedAd->events;
    events.onAdLoaded = [this] { HandleRewardedAdLoaded(); };
    events.onAdFailedToLoad = [this](const adsdk::AdError& e) { HandleRewardedAdFailedToLoad(e.message); };
    events.onAdOpening = [this] { HandleRewardedAdOpening(); };
    events.onAdFailedToShow = [this](const adsdk::AdError& e) { HandleRewardedAdFailedToShow(e.message); };
    events.onUserEarnedReward = [this](const adsdk::Reward&) { OnSuccess(); };
    events.onAdClosed = [this] { HandleRewardedAdClosed(); };
    rewardedAd->load(CreateAdRequest());
}

// Plays no video itself: with an ad loaded and a level running it opens the placement's unlock
// popup, and ShowRewardedVideo does the playing. The callbacks of an earlier request are replaced,
// even if this one fails.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> success, std::function<void()> fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    if (!rewardedAd || !rewardedAd->isLoaded()) {
        // Runs inside this call, so the caller must be ready for a failure before it asks.
        call(failAction);
        log("Rewarded ad is not ready yet");
        return;
    }
    // Without a level no popup opens and neither callback runs now, but both stay stored for a
    // video started directly.
    if (!gameManager::instance) return;
    if (AdsManager* placement = AdsManager::instance.get(); placement && placement->UnlockLevelPopup)
        placement->UnlockLevelPopup->setActive(true);
}

void MobAdsNetwork::ShowRewardedVideo() {
    log("Showing Reward before");
    // Does not test isLoaded; a caller that needs to know asks RewardedVideoLoaded first.
    if (rewardedAd) rewardedAd->show();
    log("Showing Reward After");
}

void MobAdsNetwork::RemoveRewardedEvents() {
    // Detaches the handlers of the current ad only; the stored success, fail and closed callbacks
    // are untouched.
    if (rewardedAd) rewardedAd->events = {};
}

bool MobAdsNetwork::RewardedVideoLoaded() const {
    return rewardedAd && rewardedAd->isLoaded();
}

void MobAdsNetwork::RateUs() {
    if (auto* app = world()->service<AppServices>()) app->openUrl(storePageAddress(PackageName));
}

// Null when no AdSdkService is installed. The load methods test this before they drop anything, so
// the ad they hold stays.
adsdk::Sdk* MobAdsNetwork::sdk() const {
    auto* service = world()->service<AdSdkService>();
    return service ? &service->sdk() : nullptr;
}

void MobAdsNetwork::log(std::string line) {
    world()->log().info(std::move(line));
}

void MobAdsNetwork::HandleAdLoaded() {
    log("HandleAdLoaded event received");
}
void MobAdsNetwork::HandleAdFailedToLoad(const std::string& message) {
    log("HandleFailedToReceiveAd event received with message: " + message);
}
void MobAdsNetwork::HandleAdOpened() {
    log("HandleAdOpened event received");
}
void MobAdsNetwork::HandleAdClosed() {
    log("HandleAdClosed event received");
}
void MobAdsNetwork::HandleAdLeftApplication() {
    log("HandleAdLeftApplication event received");
}

void MobAdsNetwork::HandleInterstitialLoaded() {
    log("HandleInterstitialLoaded event received");
}
// A failure moves the rotation on at once: with two ids, a failed load of index 0 is followed by a
// load of index 1.
void MobAdsNetwork::HandleInterstitialFailedToLoad(const std::string& message) {
    log("HandleInterstitialFailedToLoad event received with message: " + message);
    if (interstitial) interstitial->events = {};
    LoadInterstitial();
}
void MobAdsNetwork::HandleInterstitialOpened() {
    log("HandleInterstitialOpened event received");
}
void MobAdsNetwork::HandleInterstitialClosed() {
    log("HandleInterstitialClosed event received");
    if (interstitial) interstitial->events = {};
    LoadInterstitial();
}
void MobAdsNetwork::HandleInterstitialLeftApplication() {
    log("HandleInterstitialLeftApplication event received");
}

void MobAdsNetwork::HandleRewardedAdLoaded() {
    log("RewardedAdLoaded event received");
}
// Asks for the same unit again. failAction is not run, because it answers a request to show an ad,
// not a background load.
void MobAdsNetwork::HandleRewardedAdFailedToLoad(const std::string& message) {
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    log("RewardedAdFailedToLoad event received with message: " + message);
}
void MobAdsNetwork::HandleRewardedAdOpening() {
    log("RewardedAdOpening event received");
}
void MobAdsNetwork::HandleRewardedAdFailedToShow(const std::string& message) {
    RemoveRewardedEvents();
    // Runs before the replacement is made, so rewardedAd is still the failed ad during the
    // callback.
    call(failAction);
    CreateAndLoadRewardedAd();
    log("RewardedAdFailedToShow event received with message: " + message);
}
// Only passes the reward on; the replacement waits for the close event.
void MobAdsNetwork::OnSuccess() {
    call(successAction);
}
void MobAdsNetwork::HandleRewardedAdClosed() {
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    log("RewardedAdClosed event received");
    // Comes last, so the callback finds the replacement already requested and not the ad that has
    // just closed.
    call(closedAction);
}

}  // namespace wg
