#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/adsdk/ad_types.h"

namespace wg::adsdk {

// The network's answer to a load of one ad unit.
struct LoadOutcome {
    bool fills = true;
    AdError error;  // delivered when the load does not fill

    static LoadOutcome fill() { return {}; }
    static LoadOutcome noFill() { return {false, {AdErrorCode::NoFill, "No fill."}}; }
    static LoadOutcome failure(std::string message, AdErrorCode code = AdErrorCode::InternalError) {
        return {false, {code, std::move(message)}};
    }
};

enum class RewardedEnding { WatchedToEnd, ClosedEarly };

// How the simulated network behaves; the tests and the desktop build choose it.
// All latencies are seconds of real time.
struct SimulationSettings {
    double initializationLatency = 0.5;
    double loadLatency = 1.0;
    LoadOutcome defaultOutcome = LoadOutcome::fill();
    std::map<std::string, LoadOutcome, std::less<>> outcomes;  // by ad unit identifier
    RewardedEnding rewardedEnding = RewardedEnding::WatchedToEnd;
    // How long a shown full-screen ad stays open; empty: until Simulation::closeFullScreen().
    std::optional<double> fullScreenDuration = 5.0;
    Reward reward{"reward", 10};
    bool bannerShownOnLoad = true;  // a loaded banner appears unless hide() was called

    const LoadOutcome& outcomeFor(std::string_view unitId) const;
};

// Empty when the settings are usable, else a message naming the bad field.
std::string validate(const SimulationSettings& settings);

}  // namespace wg::adsdk
