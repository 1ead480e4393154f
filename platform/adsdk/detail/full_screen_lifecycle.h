#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/ad_request.h"
#include "platform/adsdk/detail/sdk_core.h"

namespace wg::adsdk::detail {

// The load-show-close cycle that interstitial and rewarded ads share: a loaded ad is consumed by
// show, and may be loaded again once it has closed.
class FullScreenLifecycle {
  public:
    enum class State { Idle, Loading, Loaded, Showing, Destroyed };
    enum class ShowResult { Shown, Destroyed, NotLoaded, AlreadyShowing, ScreenBusy };

    FullScreenLifecycle(const std::shared_ptr<SdkCore>& core, AdKind kind, std::string unitId);
    ~FullScreenLifecycle();
    FullScreenLifecycle(const FullScreenLifecycle&) = delete;
    FullScreenLifecycle& operator=(const FullScreenLifecycle&) = delete;

    // Records the request and returns the network's answer, or records why it was ignored.
    std::optional<LoadOutcome> startLoad(const AdRequest& request);
    void finishLoad(bool filled);
    // The whole load: request, latency, then the loaded or failed-to-load event of `events`, which
    // must outlive the ad's pending events (it is a member of the ad that owns this lifecycle).
    template <class Events>
    void load(const AdRequest& request, Events& events) {
        auto outcome = startLoad(request);
        if (!outcome) return;
        post(settings()->loadLatency, [this, &events, outcome = *outcome] {
            finishLoad(outcome.fills);
            if (outcome.fills)
                invokeHandler(events.onAdLoaded);
            else
                invokeHandler(events.onAdFailedToLoad, outcome.error);
        });
    }
    // On success takes the screen; dismiss queues the closing events.
    ShowResult startShow(std::function<void()> dismiss, std::function<void()> click);
    // Closes the shown ad after the configured time, unless it stays until the player closes it.
    void armAutoClose();
    void finishShow();
    void destroy();

    void post(double latency, std::function<void()> deliver);
    bool isLoaded() const { return state_ == State::Loaded; }
    const std::string& unitId() const { return unitId_; }
    const SimulationSettings* settings() const;

  private:
    void release();

    std::weak_ptr<SdkCore> core_;
    AdKind kind_;
    std::string unitId_;
    AdId id_ = kNoOwner;
    std::uint64_t showSerial_ = 0;
    State state_ = State::Idle;
};

}  // namespace wg::adsdk::detail
