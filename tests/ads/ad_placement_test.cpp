// The ad placement's table: which placement shows or hides the banner, shows the interstitial and
// moves the pause latch.
#include <gtest/gtest.h>

#include "ads/ads_manager.h"

namespace wg {
namespace {

using Banner = PlacementPlan::Banner;
using Latch = PlacementPlan::Latch;

TEST(AdPlacementTable, EveryPlacement) {
    // Shared by the five placements that show both ads and leave the pause latch as it was.
    const PlacementPlan bannerAndInterstitial{Banner::Show, true, Latch::Unchanged};
    const PlacementPlan nothing{};
    // `latch` is the pause latch before the placement. It decides the plan for Pause: the first
    // one shows the ads and sets the latch, while a Pause with it already set plans nothing, so
    // repeated pauses bring no further interstitial. The cast numbers 12 and -1 must give the
    // default plan too.
    struct Case {
        adLocation where;
        bool latch;
        PlacementPlan plan;
    } cases[] = {
        {adLocation::MainMenu, false, bannerAndInterstitial},
        {adLocation::ModeSelection, true, bannerAndInterstitial},
        {adLocation::LevelSelection, false, bannerAndInterstitial},
        {adLocation::Store, false, nothing},
        {adLocation::Loading, true, {Banner::Show, true, Latch::Clear}},
        {adLocation::Restart, true, {Banner::Show, true, Latch::Clear}},
        {adLocation::Pause, false, {Banner::Show, true, Latch::Set}},
        {adLocation::Pause, true, nothing},
        {adLocation::Resume, true, {Banner::Hide, false, Latch::Clear}},
        {adLocation::GamePlay, true, {Banner::Hide, false, Latch::Clear}},
        {adLocation::LevelComplete, true, bannerAndInterstitial},
        {adLocation::LevelFail, false, bannerAndInterstitial},
        {adLocation::RewardedVideo, false, nothing},
        {static_cast<adLocation>(12), false, nothing},
        {static_cast<adLocation>(-1), false, nothing},
    };
    // The message carries the placement's number and latch, because one expectation serves every
    // row.
    for (auto& c : cases)
        EXPECT_EQ(AdsManager::plan(c.where, c.latch), c.plan) << static_cast<int>(c.where) << " " << c.latch;
}

}  // namespace
}  // namespace wg
