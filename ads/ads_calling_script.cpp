/*
 * Forwards the test panel's actions to the ad network adapter published in MobAdsNetwork::instance
 * and shows two tallies of rewarded-ad outcomes. Each action looks the adapter up anew and skips
 * the ad call when there is none. A rewarded request hands over two callbacks; the one the adapter
 * runs raises its count and rewrites its label.
 */
#include "ads/ads_calling_script.h"

#include <string>

#include "ads/mob_ads_network.h"

namespace wg {

namespace {

// A label that is not assigned is skipped, so the counts go on without one.
void show(const Ref<TextLabel>& label, const std::string& text) {
    if (label) label->text = text;
}

}  // namespace

void AdsCallingScript::describe(Describe<AdsCallingScript>& d) {
    d.field("success", &AdsCallingScript::success);
    d.field("fails", &AdsCallingScript::fails);
    d.field("successCount", &AdsCallingScript::successCount);
    d.field("failCOunt", &AdsCallingScript::failCOunt);
    d.method("InitializeAds", &AdsCallingScript::InitializeAds);
    d.method("ShowIntersitial", &AdsCallingScript::ShowIntersitial);
    d.method("ShowBanner", &AdsCallingScript::ShowBanner);
    d.method("HideBanner", &AdsCallingScript::HideBanner);
    d.method("ShowRewardedAd", &AdsCallingScript::ShowRewardedAd);
    d.method("RewardSuccessfull", &AdsCallingScript::RewardSuccessfull);
    d.method("RewardFailed", &AdsCallingScript::RewardFailed);
}

void AdsCallingScript::InitializeAds() {
    if (auto* adapter = MobAdsNetwork::instance.get()) adapter->InitializeAds();
    show(successCount, "0");
    show(failCOunt, "0");
}

void AdsCallingScript::ShowIntersitial() {
    if (auto* adapter = MobAdsNetwork::instance.get()) adapter->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (auto* adapter = MobAdsNetwork::instance.get()) adapter->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (auto* adapter = MobAdsNetwork::instance.get()) adapter->HideBanner();
}

// The adapter keeps the callbacks past this panel's scene: they check that the panel still exists.
void AdsCallingScript::ShowRewardedAd() {
    auto* adapter = MobAdsNetwork::instance.get();
    if (!adapter) return;
    Ref<AdsCallingScript> self(this);
    // With no rewarded ad loaded, the adapter runs the second callback before this call returns; a
    // success comes later, from the SDK's reward event.
    adapter->ShowRewardedAd(
        [self] {
            if (self) self->RewardSuccessfull();
        },
        [self] {
            if (self) self->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    show(successCount, std::to_string(success));
}

// Counts an ad that was not ready as well as one that failed to show. A video closed early without
// a reward reaches neither counter.
void AdsCallingScript::RewardFailed() {
    ++fails;
    show(failCOunt, std::to_string(fails));
}

}  // namespace wg
