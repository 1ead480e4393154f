#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/adsdk/ad_types.h"

namespace wg::adsdk {

namespace detail {
struct SdkCore;
}

// The consent settings of one network that the SDK mediates.
class MediatedNetworkConsent {
  public:
    MediatedNetworkConsent(std::weak_ptr<detail::SdkCore> core, std::string network);

    // Whether the user agreed to personalised ads from this network (data-protection consent).
    void setHasUserConsent(bool consent);
    const std::string& network() const { return network_; }

  private:
    std::weak_ptr<detail::SdkCore> core_;
    std::string network_;
};

// The SDK-wide calls. Reached through Sdk::mobileAds().
class MobileAds {
  public:
    using InitializationCallback = std::function<void(const InitializationStatus&)>;

    explicit MobileAds(std::weak_ptr<detail::SdkCore> core) : core_(std::move(core)) {}

    // Every call is answered by its own completion in a later pump, also once initialised.
    void initialize(InitializationCallback onComplete);
    // iOS only: pause the app (game time and audio) while a full-screen ad covers it.
    void setIosAppPauseOnBackground(bool pause);
    MediatedNetworkConsent mediatedNetwork(std::string network) const;

  private:
    std::weak_ptr<detail::SdkCore> core_;
};

}  // namespace wg::adsdk
