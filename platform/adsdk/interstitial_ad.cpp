/*
 * Joins the shared full-screen lifecycle to the interstitial's handlers, turning its show, click
 * and dismissal into queued events.
 */
#include "platform/adsdk/interstitial_ad.h"

#include "platform/adsdk/sdk.h"

namespace wg::adsdk {

InterstitialAd::InterstitialAd(Sdk& sdk, std::string unitId)
    : lifecycle_(sdk.core_, AdKind::Interstitial, std::move(unitId)) {}

void InterstitialAd::load(const AdRequest& request) {
    lifecycle_.load(request, events);
}

void InterstitialAd::show() {
    auto dismiss = [this] {
        lifecycle_.post(0, [this] {
            // The state returns to idle first, so an onAdClosed handler can load the next ad
            // straight away.
            lifecycle_.finishShow();
            detail::invokeHandler(events.onAdClosed);
        });
    };
    auto click = [this] {
        lifecycle_.post(0, [this] { detail::invokeHandler(events.onAdLeftApplication); });
    };
    if (lifecycle_.startShow(dismiss, click) != detail::FullScreenLifecycle::ShowResult::Shown) return;
    // Posted before the auto-close, so opening comes first even with a zero duration.
    lifecycle_.post(0, [this] { detail::invokeHandler(events.onAdOpening); });
    lifecycle_.armAutoClose();
}

}  // namespace wg::adsdk
