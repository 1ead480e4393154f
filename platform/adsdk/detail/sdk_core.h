#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/ad_request.h"
#include "platform/adsdk/detail/event_queue.h"
#include "platform/adsdk/simulation_record.h"
#include "platform/adsdk/simulation_settings.h"

namespace wg::adsdk::detail {

// Copies the handler first: it may destroy the ad (and so the std::function) while it runs.
template <class Handler, class... Args>
void invokeHandler(const Handler& handler, const Args&... args) {
    auto copy = handler;
    if (copy) copy(args...);
}

// The state shared by the Sdk and every ad object it made.
struct SdkCore {
    struct LiveBanner {
        BannerState state;
        std::function<void()> click;
    };
    struct OpenFullScreen {
        FullScreenState state;
        AdId owner = kNoOwner;
        std::uint64_t serial = 0;
        std::function<void()> dismiss;  // queues the owner's closing events
        std::function<void()> click;
    };

    SimulationSettings settings;
    EventQueue events;
    std::vector<RequestRecord> requests;
    std::vector<CallRecord> calls;
    std::map<AdId, LiveBanner> banners;  // ids grow, so this is creation order
    std::optional<OpenFullScreen> fullScreen;
    std::map<std::string, bool, std::less<>> consent;
    bool initialized = false;
    bool iosAppPauseOnBackground = false;
    AdId nextAdId = 1;
    std::uint64_t nextShowSerial = 1;

    AdId newAdId() { return nextAdId++; }
    void record(CallKind call, std::optional<AdKind> ad, std::string subject, bool value = false);
    void recordIgnored(CallKind call, AdKind ad, std::string subject, std::string reason);
    void recordRequest(AdKind kind, const std::string& unitId, const AdRequest& request);
    // The network's answer to a load of this unit, which a real SDK refuses when it is empty.
    LoadOutcome answerTo(const std::string& unitId) const;

    // Takes the screen for an ad; false when another full-screen ad already holds it.
    bool openFullScreen(OpenFullScreen open);
    void dismissFullScreen();
    void dismissFullScreenIf(std::uint64_t serial);
    void releaseFullScreen(AdId owner);  // the owner is gone: clear without its events
};

}  // namespace wg::adsdk::detail
