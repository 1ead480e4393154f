/*
 * Plays one rewarded video at a time, with its state in a shared Pending. watch() checks the
 * connection and the adapter, marks the state as playing, installs the three callbacks and only
 * then shows the video. The callbacks hold weak pointers, so one that arrives after the store is
 * gone does nothing.
 */
#include "frontend/coins_video.h"

#include "ads/mob_ads_network.h"
#include "engine/app/app_services.h"
#include "engine/core/world.h"

namespace wg {

CoinsVideo::CoinsVideo() : pending_(std::make_shared<Pending>()) {}

bool CoinsVideo::playing() const {
    return pending_->playing;
}

void CoinsVideo::showOffer() {
    if (!pending_->playing && pending_->label) pending_->say(pending_->offerText);
}

void CoinsVideo::Pending::say(const std::string& text) const {
    if (label) label->text = text;
}

void CoinsVideo::watch(World& world, const Ref<SceneObject>& button, std::function<void()> pay) {
    Pending& p = *pending_;
    if (p.playing) return;
    // The text is captured only with the first label, because later the label may hold a failure
    // message instead of the offer.
    if (TextLabel* label = button ? button->get<TextLabel>() : nullptr; label && !p.label) {
        p.label = label;
        p.offerText = label->text;
    }
    const AppServices* app = world.service<AppServices>();
    if (app && !app->internetReachable()) return p.say(kNoConnection);
    MobAdsNetwork* adapter = MobAdsNetwork::instance.get();
    if (!adapter || !adapter->RewardedVideoLoaded()) return p.say(kNotReady);

    p.playing = true;
    p.paid = false;
    p.pay = std::move(pay);
    p.say(p.offerText);
    std::weak_ptr<Pending> weak = pending_;
    adapter->successAction = [weak] {
        auto q = weak.lock();
        // Success must arrive before the close to pay, and paid stops a second payout. playing
        // stays set until the close or a failure.
        if (!q || !q->playing || q->paid) return;
        q->paid = true;
        if (q->pay) q->pay();
    };
    adapter->failAction = [weak] {
        auto q = weak.lock();
        if (!q || !q->playing) return;
        q->playing = false;
        q->say(kFailed);
    };
    adapter->closedAction = [weak] {
        auto q = weak.lock();
        if (!q || !q->playing) return;
        q->playing = false;
        if (!q->paid) q->say(kClosedEarly);
    };
    adapter->ShowRewardedVideo();
}

}  // namespace wg
