/*
 * Binds the scene-file name "AdsManager" to the ad placement's class.
 */
#include "ads/register_ads_manager.h"

#include "ads/ads_manager.h"

namespace wg {

void registerAdsManagerScript(TypeRegistry& registry) {
    registry.add<AdsManager>("AdsManager");
}

}  // namespace wg
