/*
 * Binds three scene-file names to their script classes; each string must match the name the scene
 * files use.
 */
#include "ads/register_ad_network.h"

#include "ads/ads_calling_script.h"
#include "ads/mob_ads_network.h"
#include "ads/rewarded_video.h"
#include "engine/reflect/registry.h"

namespace wg {

void registerAdNetworkScripts(TypeRegistry& registry) {
    registry.add<MobAdsNetwork>("MobAdsNetwork");
    registry.add<RewardedVideo>("RewardedVideo");
    registry.add<AdsCallingScript>("AdsCallingScript");
}

}  // namespace wg
