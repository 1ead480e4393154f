#pragma once

#include <functional>
#include <string>

#include "platform/adsdk/ad_request.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/detail/full_screen_lifecycle.h"

namespace wg::adsdk {

class Sdk;

struct RewardedEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const AdError&)> onAdFailedToShow;
    std::function<void(const Reward&)> onUserEarnedReward;  // only for a video watched to the end
    std::function<void()> onAdClosed;
};

// A full-screen video that pays a reward when watched to the end. A loaded ad is consumed by
// show(); a show that cannot happen answers with onAdFailedToShow in a later pump.
class RewardedAd {
  public:
    RewardedAd(Sdk& sdk, std::string unitId);

    void load(const AdRequest& request);
    bool isLoaded() const { return lifecycle_.isLoaded(); }
    void show();
    void destroy() { lifecycle_.destroy(); }
    const std::string& unitId() const { return lifecycle_.unitId(); }

    // Reassign or reset freely, also from inside a handler; detaching is `events = {}`.
    RewardedEvents events;

  private:
    void queueEnding();

    detail::FullScreenLifecycle lifecycle_;
};

}  // namespace wg::adsdk
