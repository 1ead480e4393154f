#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/ad_types.h"

namespace wg::adsdk {

// One load the SDK accepted, as the network would have received it.
struct RequestRecord {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

enum class CallKind { Initialize, SetIosAppPauseOnBackground, SetConsent, Create, Load, Show, Hide, Destroy };

// One call the app made on the SDK, in call order.
struct CallRecord {
    CallKind call = CallKind::Initialize;
    std::optional<AdKind> ad;  // empty for calls on MobileAds
    std::string subject;       // the ad unit identifier, or the network of a consent
    bool value = false;        // the flag of SetConsent and SetIosAppPauseOnBackground
    bool ignored = false;      // the SDK did nothing, for the reason below
    std::string reason;
};

// What a front end draws for one live banner.
struct BannerState {
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool shown = false;  // show() or the on-load default, not yet hidden

    bool visible() const { return loaded && shown; }
};

// The full-screen ad currently covering the app.
struct FullScreenState {
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
};

}  // namespace wg::adsdk
