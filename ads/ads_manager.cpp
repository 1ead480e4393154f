#include "ads/ads_manager.h"

#include "ads/mob_ads_network.h"
#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "level/game_manager.h"
#include "progress/keys.h"

namespace wg {

namespace {

MobAdsNetwork* adapter() {
    return MobAdsNetwork::instance.get();
}

void writeConsent(World& world) {
    if (auto* store = world.service<SavedStore>()) store->setInt(keys::ConsentSet, 1);
}

}  // namespace

void AdsManager::describe(Describe<AdsManager>& d) {
    d.field("OnFailReward", &AdsManager::OnFailReward);
    d.field("UnlockLevelPopup", &AdsManager::UnlockLevelPopup);
    d.field("YourRewardIsHere", &AdsManager::YourRewardIsHere);
    d.method("showAd", &AdsManager::showAd);
    d.method("LoadingAds", &AdsManager::LoadingAds);
    d.method("ShowRewardedAd", &AdsManager::ShowRewardedAd);
    d.method("RewardedVideo", &AdsManager::RewardedVideo);
    d.method("RewardedVideoCancel", &AdsManager::RewardedVideoCancel);
    d.method("RewardSuccessfull", &AdsManager::RewardSuccessfull);
    d.method("RewardFailed", &AdsManager::RewardFailed);
    d.method("Claim", &AdsManager::Claim);
}

void AdsManager::onCreate() {
    writeConsent(*world());
    world()->dontDestroyOnLoad(&object());
    if (instance && instance.get() != this) {
        world()->destroyImmediate(&object());
        return;
    }
    instance = this;
}

void AdsManager::onFirstTick() {
    writeConsent(*world());
    if (MobAdsNetwork* ads = adapter()) ads->InitializeAds();
}

void AdsManager::showAd(adLocation Location) {
    MobAdsNetwork* ads = adapter();
    auto bannerAndInterstitial = [ads] {
        if (!ads) return;
        ads->showBanner();
        ads->ShowInterstitial();
    };
    switch (Location) {
        case adLocation::MainMenu:
        case adLocation::ModeSelection:
        case adLocation::LevelSelection:
        case adLocation::LevelComplete:
        case adLocation::LevelFail:
            bannerAndInterstitial();
            break;
        case adLocation::Loading:
        case adLocation::Restart:
            IsOnce = false;
            bannerAndInterstitial();
            break;
        case adLocation::Pause:
            if (IsOnce) break;
            bannerAndInterstitial();
            IsOnce = true;
            break;
        case adLocation::Resume:
        case adLocation::GamePlay:
            if (ads) ads->HideBanner();
            IsOnce = false;
            break;
        case adLocation::Store:
        case adLocation::RewardedVideo:
            break;
    }
}

void AdsManager::LoadingAds() {
    showAd(adLocation::Loading);
}

void AdsManager::ShowRewardedAd() {
    if (MobAdsNetwork* ads = adapter()) {
        Ref<AdsManager> self(this);
        ads->ShowRewardedAd(
            [self] {
                if (self) self->RewardSuccessfull();
            },
            [self] {
                if (self) self->RewardFailed();
            });
    }
    if (gameManager::instance) OnFailReward = true;
}

void AdsManager::RewardedVideo() {
    if (MobAdsNetwork* ads = adapter()) ads->ShowRewardedVideo();
    if (UnlockLevelPopup) UnlockLevelPopup->setActive(false);
}

void AdsManager::RewardedVideoCancel() {
    if (UnlockLevelPopup) UnlockLevelPopup->setActive(false);
}

void AdsManager::RewardSuccessfull() {
    if (!OnFailReward || !gameManager::instance) return;
    if (YourRewardIsHere) YourRewardIsHere->setActive(true);
    gameManager::instance->OnFailAndRewardComplete();
}

void AdsManager::RewardFailed() {}

void AdsManager::Claim() {
    if (!gameManager::instance) return;
    gameManager::instance->Next();
    world()->time().setTimeScale(1);
    if (YourRewardIsHere) YourRewardIsHere->setActive(false);
}

}  // namespace wg
