// The ad placement's own lifecycle and reward rules: the consent key, the single copy, and a
// reward paid only after a rewarded request in the play scene.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

using AdPlacement = PlayScene;

TEST_F(AdPlacement, CreationKeepsTheConsentAnswerAndASecondCopyDestroysItself) {
    auto* first = world.createObject("Ads")->add<AdsManager>();
    world.frame(kFrame);
    // Presence of the key counts as an answer, so creation must not write even a default.
    EXPECT_FALSE(store->hasKey(keys::ConsentSet));  // the menu still asks
    EXPECT_EQ(AdsManager::instance.get(), first);
    EXPECT_TRUE(first->object().persistent());
    store->setInt(keys::ConsentSet, 0);
    auto* secondObject = world.createObject("Ads");
    secondObject->add<AdsManager>();
    EXPECT_EQ(AdsManager::instance.get(), first);
    // The copy is dead as soon as it is added, so this is checked before a frame runs; afterwards
    // the pointer is not to be used.
    EXPECT_FALSE(secondObject->alive());
    world.frame(kFrame);
    EXPECT_EQ(store->getInt(keys::ConsentSet), 0);  // a Decline stands
}

TEST_F(AdPlacement, RewardIsPaidOnlyAfterARequestWithALevelRun) {
    auto* ads = world.createObject("Ads")->add<AdsManager>();
    auto* reward = world.createObject("Reward");
    reward->setActive(false);
    ads->YourRewardIsHere = reward;
    ads->RewardSuccessfull();  // no request yet
    EXPECT_FALSE(reward->activeSelf());
    start(3);
    manager->OnLevelFail();
    // Frames must pass between the failure and the check: OnFailReward, which lets the reward be
    // paid, is expected by 1.05 s.
    run(1.05);
    EXPECT_TRUE(ads->OnFailReward);
    ads->RewardSuccessfull();
    EXPECT_TRUE(reward->activeSelf());
    // After start(3) the paid reward leaves 4 as the level to play, although the level was failed.
    EXPECT_EQ(store->getInt(keys::Level_Number), 4);
    run(2);
    ads->Claim();
    EXPECT_FALSE(reward->activeSelf());
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
}

TEST_F(AdPlacement, PauseLatchFollowsThePlacements) {
    auto* ads = world.createObject("Ads")->add<AdsManager>();
    // One manager carries the latch through the steps, so their order matters: each step that
    // clears it starts with the latch set, and the second Pause and the Store leave it set.
    struct Step {
        adLocation where;
        bool latchAfter;
    } steps[] = {{adLocation::Pause, true}, {adLocation::Pause, true},    {adLocation::Resume, false},
                 {adLocation::Pause, true}, {adLocation::Loading, false}, {adLocation::Pause, true},
                 {adLocation::Store, true}, {adLocation::GamePlay, false}};
    for (auto& s : steps) {
        ads->showAd(s.where);
        EXPECT_EQ(ads->pauseLatch(), s.latchAfter) << static_cast<int>(s.where);
    }
}

}  // namespace
}  // namespace wg::testing
