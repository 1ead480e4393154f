/*
 * Handles the SDK-wide calls: initialisation, consent for each mediated network and the iOS pause
 * setting. Values are stored in the shared core and the calls that set them are logged; the stored
 * consents also decide which mediated networks the initialisation status lists. The core is held
 * weakly, so setters and initialize() do nothing once it is gone.
 */
#include "platform/adsdk/mobile_ads.h"

#include "platform/adsdk/detail/sdk_core.h"

namespace wg::adsdk {

namespace {

constexpr const char* kSimulationAdapter = "wg.adsdk.simulation";

InitializationStatus statusOf(const detail::SdkCore& core) {
    InitializationStatus status;
    status.adapters[kSimulationAdapter] = {true, "Simulated network ready"};
    // A network is listed once its consent has been set either way; a value of false still reports
    // it as ready.
    for (const auto& [network, consent] : core.consent) {
        status.adapters[network] = {true, "Simulated mediated network ready"};
    }
    return status;
}

}  // namespace

MediatedNetworkConsent::MediatedNetworkConsent(std::weak_ptr<detail::SdkCore> core, std::string network)
    : core_(std::move(core)), network_(std::move(network)) {}

void MediatedNetworkConsent::setHasUserConsent(bool consent) {
    auto core = core_.lock();
    if (!core) return;
    core->consent[network_] = consent;
    core->record(CallKind::SetConsent, std::nullopt, network_, consent);
}

void MobileAds::initialize(InitializationCallback onComplete) {
    auto core = core_.lock();
    if (!core) return;
    core->record(CallKind::Initialize, std::nullopt, {});
    // `initialized` turns true only when an initialisation event is delivered, so a second call
    // made before that also waits the full latency.
    double latency = core->initialized ? 0.0 : core->settings.initializationLatency;
    detail::SdkCore* raw = core.get();  // the queue lives in the core, so the core outlives the event
    core->events.post(detail::kNoOwner, latency, [raw, onComplete = std::move(onComplete)] {
        raw->initialized = true;
        // The status is built at delivery, so consent set during the wait is included.
        detail::invokeHandler(onComplete, statusOf(*raw));
    });
}

void MobileAds::setIosAppPauseOnBackground(bool pause) {
    auto core = core_.lock();
    if (!core) return;
    core->iosAppPauseOnBackground = pause;
    core->record(CallKind::SetIosAppPauseOnBackground, std::nullopt, {}, pause);
}

MediatedNetworkConsent MobileAds::mediatedNetwork(std::string network) const {
    return MediatedNetworkConsent(core_, std::move(network));
}

}  // namespace wg::adsdk
