#pragma once

#include <functional>
#include <string>

#include "platform/adsdk/ad_request.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/detail/full_screen_lifecycle.h"

namespace wg::adsdk {

class Sdk;

struct InterstitialEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeftApplication;
};

// A full-screen ad. A loaded ad is consumed by show(); after it closed it may be loaded again.
// Loading while loading or loaded, and showing what is not loaded, are recorded and do nothing.
// Destroying it (or the object itself) drops its queued events.
class InterstitialAd {
  public:
    InterstitialAd(Sdk& sdk, std::string unitId);

    void load(const AdRequest& request);
    bool isLoaded() const { return lifecycle_.isLoaded(); }
    void show();
    void destroy() { lifecycle_.destroy(); }
    const std::string& unitId() const { return lifecycle_.unitId(); }

    // Reassign or reset freely, also from inside a handler; detaching is `events = {}`.
    InterstitialEvents events;

  private:
    detail::FullScreenLifecycle lifecycle_;
};

}  // namespace wg::adsdk
