#pragma once
// AdSdkService: the world's mobile advertising SDK. It owns the SDK for the whole run and pumps
// its events once per frame, at the frame's input phase, so every ad event reaches the game's
// handlers on the main thread with the frame's real time (ads run on whatever the time scale).
// While a full-screen ad (interstitial or rewarded) is open, the world's game time stands still
// (Time::covered), on every platform: the ad covers the game, as the phone's would.
#include <string_view>

#include "platform/adsdk/sdk.h"
#include "platform/adsdk/simulation_settings.h"

namespace wg {

class World;

// The second network that the SDK mediates, whose data-protection consent the adapter reports.
inline constexpr std::string_view kMediatedAdNetwork = "mediated-network";

class AdSdkService {
  public:
    explicit AdSdkService(adsdk::SimulationSettings settings) : sdk_(std::move(settings)) {}

    adsdk::Sdk& sdk() { return sdk_; }
    // Tests and the desktop front end drive the simulated network through this; the game never does.
    adsdk::Simulation& simulation() { return sdk_.simulation(); }

  private:
    adsdk::Sdk sdk_;
};

// Provides the service and hooks its pump into the frame. Settings the SDK refuses are reported
// on the log, naming the field, and replaced by the defaults. Calling it again reconfigures the
// SDK already installed (the frame keeps a single pump).
AdSdkService& installAdSdk(World& world, adsdk::SimulationSettings settings = {});

}  // namespace wg
