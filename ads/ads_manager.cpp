/*
 * Turns reported placements into banner and interstitial calls, and carries a rewarded offer from
 * a failed attempt through to its claim. showAd asks the table in plan() what to do and applies
 * it, with IsOnce as the state kept between placements. The rewarded path runs through
 * ShowRewardedAd, RewardedVideo, RewardSuccessfull and Claim; offeredBy_ and then rewardedFor_
 * carry the attempt along it, and attempt() checks them again before the level is touched.
 */
#include "ads/ads_manager.h"

#include "ads/mob_ads_network.h"
#include "engine/core/world.h"
#include "level/game_manager.h"

namespace wg {

namespace {

// Looked up at each use, since the adapter is a separate object; on null the callers skip their ad
// work.
MobAdsNetwork* adapter() {
    return MobAdsNetwork::instance.get();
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
    world()->dontDestroyOnLoad(&object());
    // A later copy destroys its own object and must return at once, leaving instance on the first
    // one.
    if (instance && instance.get() != this) {
        world()->destroyImmediate(&object());
        return;
    }
    instance = this;
}

void AdsManager::onFirstTick() {
    if (MobAdsNetwork* ads = adapter()) ads->InitializeAds();
}

// Depends on its two arguments alone and changes nothing, so the table can be checked without an
// adapter. For example, GamePlay gives {Hide, false, Clear} whatever the latch reads.
PlacementPlan AdsManager::plan(adLocation Location, bool pauseLatch) {
    using Banner = PlacementPlan::Banner;
    using Latch = PlacementPlan::Latch;
    switch (Location) {
        case adLocation::MainMenu:
        case adLocation::ModeSelection:
        case adLocation::LevelSelection:
        case adLocation::LevelComplete:
        case adLocation::LevelFail:
            return {Banner::Show, true, Latch::Unchanged};
        case adLocation::Loading:
        case adLocation::Restart:
            return {Banner::Show, true, Latch::Clear};
        case adLocation::Pause:
            // A repeated Pause does nothing until a placement clears the latch: in Pause, Pause,
            // Resume, Pause only the first and the last ask for an interstitial.
            if (pauseLatch) return {};
            return {Banner::Show, true, Latch::Set};
        case adLocation::Resume:
        case adLocation::GamePlay:
            return {Banner::Hide, false, Latch::Clear};
        case adLocation::Store:
        case adLocation::RewardedVideo:
            break;
    }
    return {};  // also any number outside the table
}

void AdsManager::showAd(adLocation Location) {
    const PlacementPlan p = plan(Location, IsOnce);
    // The latch steps stand outside the adapter check, so the latch follows the placements even
    // when there is no adapter.
    if (p.latch == PlacementPlan::Latch::Clear) IsOnce = false;
    if (MobAdsNetwork* ads = adapter()) {
        if (p.banner == PlacementPlan::Banner::Show) ads->showBanner();
        if (p.banner == PlacementPlan::Banner::Hide) ads->HideBanner();
        if (p.interstitial) ads->ShowInterstitial();
    }
    if (p.latch == PlacementPlan::Latch::Set) IsOnce = true;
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
    // Ties the offer to the attempt now running. RewardSuccessfull compares against it later, so a
    // reward that arrives after a retry finds no match.
    if (gameManager::instance) {
        OnFailReward = true;
        offeredBy_ = gameManager::instance;
    }
}

void AdsManager::RewardedVideo() {
    if (MobAdsNetwork* ads = adapter()) ads->ShowRewardedVideo();
    if (UnlockLevelPopup) UnlockLevelPopup->setActive(false);
}

void AdsManager::RewardedVideoCancel() {
    if (UnlockLevelPopup) UnlockLevelPopup->setActive(false);
}

void AdsManager::RewardSuccessfull() {
    gameManager* level = attempt(offeredBy_);
    if (!OnFailReward || !level) return;
    // Recorded before the level is told, so that a later Claim finds the attempt the reward
    // passed.
    rewardedFor_ = level;
    if (YourRewardIsHere) YourRewardIsHere->setActive(true);
    level->OnFailAndRewardComplete();
}

// A failed video leaves the offer and both panels as they are.
void AdsManager::RewardFailed() {}

void AdsManager::Claim() {
    gameManager* level = attempt(rewardedFor_);
    if (!level) return;
    level->Next();
    world()->time().setTimeScale(1);
    if (YourRewardIsHere) YourRewardIsHere->setActive(false);
}

void AdsManager::levelLeft() {
    offeredBy_ = nullptr;
    rewardedFor_ = nullptr;
    if (UnlockLevelPopup) UnlockLevelPopup->setActive(false);
    if (YourRewardIsHere) YourRewardIsHere->setActive(false);
}

gameManager* AdsManager::attempt(const Ref<gameManager>& owner) const {
    gameManager* level = owner.get();
    // The null test must come first: with no level running, an empty owner would equal the empty
    // instance, and leaving() would be called on null.
    if (!level || level != gameManager::instance.get() || level->leaving()) return nullptr;
    return level;
}

}  // namespace wg
