#pragma once

#include <map>
#include <string>
#include <string_view>

namespace wg::adsdk {

enum class AdKind { Banner, Interstitial, Rewarded };

std::string_view toString(AdKind kind);

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Size in density-independent pixels; a full-width size spans the screen at the given height.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static constexpr AdSize banner() { return {320, 50, false}; }
    static constexpr AdSize smartBanner() { return {0, 50, true}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdErrorCode { InternalError, InvalidRequest, NetworkError, NoFill, NotReady, AlreadyShowing };

struct AdError {
    AdErrorCode code = AdErrorCode::InternalError;
    std::string message;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdapterStatus {
    bool ready = false;
    std::string description;
};

// Handed to the initialisation callback: one entry per ad network adapter the SDK knows.
struct InitializationStatus {
    std::map<std::string, AdapterStatus> adapters;
};

}  // namespace wg::adsdk
