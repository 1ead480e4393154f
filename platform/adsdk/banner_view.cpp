/*
 * Runs a simulated banner whose visible state sits in the shared core under the banner's id, while
 * the loading and destroyed flags stay in the object. Loads and clicks post events to the core's
 * queue, and the handlers run when that queue is pumped. The core is held weakly, so once it is
 * gone the calls do nothing.
 */
#include "platform/adsdk/banner_view.h"

#include "platform/adsdk/detail/sdk_core.h"
#include "platform/adsdk/sdk.h"

namespace wg::adsdk {

BannerView::BannerView(Sdk& sdk, std::string unitId, AdSize size, AdPosition position)
    : core_(sdk.core_), unitId_(std::move(unitId)), id_(sdk.core_->newAdId()) {
    detail::SdkCore& core = *sdk.core_;
    BannerState state{unitId_, size, position, false, core.settings.bannerShownOnLoad};
    core.banners[id_] = {std::move(state), [this] { queueClick(); }};
    core.record(CallKind::Create, AdKind::Banner, unitId_);
}

BannerView::~BannerView() {
    release();
}

void BannerView::load(const AdRequest& request) {
    auto core = liveCore(CallKind::Load);
    if (!core) return;
    if (loading_) {
        core->recordIgnored(CallKind::Load, AdKind::Banner, unitId_, "already loading");
        return;
    }
    core->record(CallKind::Load, AdKind::Banner, unitId_);
    core->recordRequest(AdKind::Banner, unitId_, request);
    loading_ = true;
    // The answer is settled now, so settings changed during the latency do not alter it.
    LoadOutcome outcome = core->answerTo(unitId_);
    detail::SdkCore* raw = core.get();
    core->events.post(id_, core->settings.loadLatency, [this, raw, outcome] {
        // Cleared before the handlers run, so a handler may call load() again at once. A failed
        // refresh leaves an earlier loaded state in place.
        loading_ = false;
        if (outcome.fills) {
            raw->banners[id_].state.loaded = true;
            detail::invokeHandler(events.onAdLoaded);
        } else {
            detail::invokeHandler(events.onAdFailedToLoad, outcome.error);
        }
    });
}

void BannerView::show() {
    setShown(true);
}

void BannerView::hide() {
    setShown(false);
}

void BannerView::destroy() {
    auto core = liveCore(CallKind::Destroy);
    if (!core) return;
    core->record(CallKind::Destroy, AdKind::Banner, unitId_);
    release();
}

std::shared_ptr<detail::SdkCore> BannerView::liveCore(CallKind call) const {
    auto core = core_.lock();
    if (core && destroyed_) {
        core->recordIgnored(call, AdKind::Banner, unitId_, "destroyed");
        return nullptr;
    }
    return core;
}

void BannerView::setShown(bool shown) {
    CallKind call = shown ? CallKind::Show : CallKind::Hide;
    auto core = liveCore(call);
    if (!core) return;
    core->record(call, AdKind::Banner, unitId_);
    core->banners[id_].state.shown = shown;
}

// Zero latency still waits for a pump. Equal due times are delivered in posting order, so the
// handlers run as opening, left application, closed.
void BannerView::queueClick() {
    auto core = core_.lock();
    if (!core) return;
    core->events.post(id_, 0, [this] { detail::invokeHandler(events.onAdOpening); });
    core->events.post(id_, 0, [this] { detail::invokeHandler(events.onAdLeftApplication); });
    core->events.post(id_, 0, [this] { detail::invokeHandler(events.onAdClosed); });
}

// The queued events and the stored click capture `this`, so both must leave the core before the
// object dies. The flag makes the destructor's call after destroy() do nothing.
void BannerView::release() {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto core = core_.lock()) {
        core->events.dropFor(id_);
        core->banners.erase(id_);
    }
}

}  // namespace wg::adsdk
