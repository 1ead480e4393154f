#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/ad_request.h"
#include "platform/adsdk/ad_types.h"
#include "platform/adsdk/detail/event_queue.h"
#include "platform/adsdk/simulation_record.h"

namespace wg::adsdk {

class Sdk;
namespace detail {
struct SdkCore;
}

struct BannerEvents {
    std::function<void()> onAdLoaded;
    std::function<void(const AdError&)> onAdFailedToLoad;
    std::function<void()> onAdOpening;  // the player tapped the banner
    std::function<void()> onAdClosed;   // the player came back from what the tap opened
    std::function<void()> onAdLeftApplication;
};

// A banner at a fixed place on the screen. It appears once loaded unless hidden; show() and
// hide() may come before the load. Loading again refreshes it. After destroy() every call is
// recorded and ignored, and its queued events are dropped.
class BannerView {
  public:
    BannerView(Sdk& sdk, std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void load(const AdRequest& request);
    void show();
    void hide();
    void destroy();
    const std::string& unitId() const { return unitId_; }

    // Reassign or reset freely, also from inside a handler; detaching is `events = {}`.
    BannerEvents events;

  private:
    std::shared_ptr<detail::SdkCore> liveCore(CallKind call) const;
    void setShown(bool shown);
    void queueClick();
    void release();

    std::weak_ptr<detail::SdkCore> core_;
    std::string unitId_;
    detail::AdId id_;
    bool loading_ = false;
    bool destroyed_ = false;
};

}  // namespace wg::adsdk
