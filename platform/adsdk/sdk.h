#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/adsdk/mobile_ads.h"
#include "platform/adsdk/simulation_record.h"
#include "platform/adsdk/simulation_settings.h"

namespace wg::adsdk {

namespace detail {
struct SdkCore;
}

// The simulation's controls and records: for tests and the desktop front end, not for the game.
class Simulation {
  public:
    explicit Simulation(detail::SdkCore& core) : core_(core) {}

    const SimulationSettings& settings() const;
    // Throws std::invalid_argument naming the bad field; the old settings stay then.
    void configure(SimulationSettings settings);
    void setOutcome(std::string unitId, LoadOutcome outcome);

    const std::vector<RequestRecord>& requests() const;
    const std::vector<CallRecord>& calls() const;
    void clearRecords();

    std::vector<BannerState> banners() const;  // every live banner, oldest first
    std::optional<FullScreenState> fullScreen() const;
    bool initialized() const;
    bool iosAppPauseOnBackground() const;
    std::optional<bool> hasUserConsent(std::string_view network) const;
    std::size_t pendingEvents() const;

    // The player's gestures, as the desktop front end reports them.
    void closeFullScreen();
    void clickBanner();  // the newest visible banner
    void clickFullScreen();

  private:
    detail::SdkCore& core_;
};

// The advertising SDK of one run. All calls come from the main thread; the engine calls pump()
// once per frame, which is the only place where SDK events reach the app's handlers.
class Sdk {
  public:
    explicit Sdk(SimulationSettings settings = {});  // throws std::invalid_argument on bad settings
    ~Sdk();
    Sdk(const Sdk&) = delete;
    Sdk& operator=(const Sdk&) = delete;

    MobileAds& mobileAds() { return mobileAds_; }
    void pump(double realTimeNow);
    Simulation& simulation() { return simulation_; }

  private:
    friend class BannerView;
    friend class InterstitialAd;
    friend class RewardedAd;

    std::shared_ptr<detail::SdkCore> core_;
    MobileAds mobileAds_;
    Simulation simulation_;
};

}  // namespace wg::adsdk
