/*
 * Maps the shared full-screen lifecycle to the handlers of a rewarded video. A successful show
 * posts the opening and arms the automatic close; the callback given to startShow posts the ending
 * later. Posted calls read `events` when they run, so a handler reassigned in the meantime is the
 * one invoked.
 */
#include "platform/adsdk/rewarded_ad.h"

#include "platform/adsdk/sdk.h"

namespace wg::adsdk {

namespace {

using ShowResult = detail::FullScreenLifecycle::ShowResult;

AdError showError(ShowResult result) {
    switch (result) {
        case ShowResult::AlreadyShowing:
            return {AdErrorCode::AlreadyShowing, "The ad has already been shown."};
        case ShowResult::ScreenBusy:
            return {AdErrorCode::AlreadyShowing, "Another full-screen ad is showing."};
        default:
            return {AdErrorCode::NotReady, "The ad is not ready."};
    }
}

}  // namespace

RewardedAd::RewardedAd(Sdk& sdk, std::string unitId)
    : lifecycle_(sdk.core_, AdKind::Rewarded, std::move(unitId)) {}

void RewardedAd::load(const AdRequest& request) {
    lifecycle_.load(request, events);
}

void RewardedAd::show() {
    ShowResult result = lifecycle_.startShow([this] { queueEnding(); }, nullptr);
    // A destroyed ad answers nothing, not even a failure.
    if (result == ShowResult::Destroyed) return;
    if (result != ShowResult::Shown) {
        lifecycle_.post(
            0, [this, error = showError(result)] { detail::invokeHandler(events.onAdFailedToShow, error); });
        return;
    }
    lifecycle_.post(0, [this] { detail::invokeHandler(events.onAdOpening); });
    lifecycle_.armAutoClose();
}

// The ending is decided when the video leaves the screen, so a test may change it while it plays.
void RewardedAd::queueEnding() {
    const SimulationSettings& settings = *lifecycle_.settings();
    // Posted ahead of the closing, with the reward copied now, so settings changed before delivery
    // do not alter this payout.
    if (settings.rewardedEnding == RewardedEnding::WatchedToEnd) {
        lifecycle_.post(0, [this, reward = settings.reward] {
            detail::invokeHandler(events.onUserEarnedReward, reward);
        });
    }
    lifecycle_.post(0, [this] {
        // Finished first, so the handler runs after the show has ended.
        lifecycle_.finishShow();
        detail::invokeHandler(events.onAdClosed);
    });
}

}  // namespace wg::adsdk
