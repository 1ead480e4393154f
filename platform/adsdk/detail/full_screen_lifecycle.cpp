/*
 * Drives one full-screen ad from idle through loading, loaded and showing back to idle, or to
 * destroyed, which is final. startLoad() and finishLoad() bracket the wait for the network's
 * answer, startShow() and finishShow() the time until the closing is reported. The core, held
 * weakly, supplies the event queue, the call log and the single screen slot that full-screen ads
 * compete for. While the core lives, a refused call is logged with its reason and leaves the state
 * as it was.
 */
#include "platform/adsdk/detail/full_screen_lifecycle.h"

namespace wg::adsdk::detail {

namespace {

const char* busyReason(FullScreenLifecycle::State state) {
    switch (state) {
        case FullScreenLifecycle::State::Loading:
            return "already loading";
        case FullScreenLifecycle::State::Loaded:
            return "already loaded";
        case FullScreenLifecycle::State::Showing:
            return "showing";
        case FullScreenLifecycle::State::Destroyed:
            return "destroyed";
        case FullScreenLifecycle::State::Idle:
            break;
    }
    return "";
}

const char* refusalReason(FullScreenLifecycle::ShowResult result) {
    switch (result) {
        case FullScreenLifecycle::ShowResult::Destroyed:
            return "destroyed";
        case FullScreenLifecycle::ShowResult::NotLoaded:
            return "not loaded";
        case FullScreenLifecycle::ShowResult::AlreadyShowing:
            return "already showing";
        case FullScreenLifecycle::ShowResult::ScreenBusy:
            return "another full-screen ad is open";
        case FullScreenLifecycle::ShowResult::Shown:
            break;
    }
    return "";
}

}  // namespace

FullScreenLifecycle::FullScreenLifecycle(const std::shared_ptr<SdkCore>& core, AdKind kind,
                                         std::string unitId)
    : core_(core), kind_(kind), unitId_(std::move(unitId)), id_(core->newAdId()) {
    core->record(CallKind::Create, kind_, unitId_);
}

FullScreenLifecycle::~FullScreenLifecycle() {
    release();
}

std::optional<LoadOutcome> FullScreenLifecycle::startLoad(const AdRequest& request) {
    auto core = core_.lock();
    if (!core) return std::nullopt;
    if (state_ != State::Idle) {
        core->recordIgnored(CallKind::Load, kind_, unitId_, busyReason(state_));
        return std::nullopt;
    }
    core->record(CallKind::Load, kind_, unitId_);
    core->recordRequest(kind_, unitId_, request);
    state_ = State::Loading;
    return core->answerTo(unitId_);
}

// A failed load returns to Idle, so the ad can be requested again.
void FullScreenLifecycle::finishLoad(bool filled) {
    if (state_ == State::Loading) state_ = filled ? State::Loaded : State::Idle;
}

FullScreenLifecycle::ShowResult FullScreenLifecycle::startShow(std::function<void()> dismiss,
                                                               std::function<void()> click) {
    auto core = core_.lock();
    if (!core) return ShowResult::Destroyed;
    // Shown stands for "no refusal" here. The screen is checked only for a loaded ad, and
    // ScreenBusy leaves that ad loaded, so it can be shown later.
    ShowResult refusal = ShowResult::Shown;
    if (state_ == State::Destroyed) refusal = ShowResult::Destroyed;
    if (state_ == State::Idle || state_ == State::Loading) refusal = ShowResult::NotLoaded;
    if (state_ == State::Showing) refusal = ShowResult::AlreadyShowing;
    if (refusal == ShowResult::Shown && core->fullScreen) refusal = ShowResult::ScreenBusy;
    if (refusal != ShowResult::Shown) {
        core->recordIgnored(CallKind::Show, kind_, unitId_, refusalReason(refusal));
        return refusal;
    }
    core->record(CallKind::Show, kind_, unitId_);
    state_ = State::Showing;
    showSerial_ = core->nextShowSerial++;
    core->openFullScreen({{kind_, unitId_}, id_, showSerial_, std::move(dismiss), std::move(click)});
    return ShowResult::Shown;
}

// The event carries this show's serial, so a late timer cannot close another show: if show 1 was
// dismissed early and show 2 is open, the serials differ and nothing happens. With no duration
// set, no timer is posted.
void FullScreenLifecycle::armAutoClose() {
    auto core = core_.lock();
    if (!core || !core->settings.fullScreenDuration) return;
    // A raw pointer, because a shared one stored in the core's own queue would make the core keep
    // itself alive.
    SdkCore* raw = core.get();
    core->events.post(id_, *core->settings.fullScreenDuration,
                      [raw, serial = showSerial_] { raw->dismissFullScreenIf(serial); });
}

// Until this runs the state stays Showing even if the screen has already been freed, so a load in
// between is refused as "showing".
void FullScreenLifecycle::finishShow() {
    if (state_ == State::Showing) state_ = State::Idle;
}

void FullScreenLifecycle::destroy() {
    auto core = core_.lock();
    if (!core) return;
    if (state_ == State::Destroyed) {
        core->recordIgnored(CallKind::Destroy, kind_, unitId_, "destroyed");
        return;
    }
    core->record(CallKind::Destroy, kind_, unitId_);
    // Must come before the state change, since release() returns at once when the state is
    // Destroyed.
    release();
    state_ = State::Destroyed;
}

void FullScreenLifecycle::post(double latency, std::function<void()> deliver) {
    if (auto core = core_.lock()) core->events.post(id_, latency, std::move(deliver));
}

// Points into the core, so it is valid only while the core lives; null once the core is gone.
const SimulationSettings* FullScreenLifecycle::settings() const {
    auto core = core_.lock();
    return core ? &core->settings : nullptr;
}

void FullScreenLifecycle::release() {
    if (state_ == State::Destroyed) return;
    auto core = core_.lock();
    if (!core) return;
    core->events.dropFor(id_);
    core->releaseFullScreen(id_);
}

}  // namespace wg::adsdk::detail
