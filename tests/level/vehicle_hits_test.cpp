// The level run counts the hits of the vehicles in the level being played: each hit event of a
// vehicle there goes to OnHit, so the third fails the level, even for a vehicle that the story
// switches on later. Vehicles of other levels are not heard.
#include <gtest/gtest.h>

#include "platform/vehicle/vehicle_controller.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

struct VehicleHits : PlayScene {
    VehicleController* jeep = nullptr;   // in the played level, switched off
    VehicleController* other = nullptr;  // in another level
    void populate() override {
        SceneObject* jeepObject = child(level(1), "Jeep");
        jeepObject->setActive(false);
        jeep = jeepObject->add<VehicleController>();
        other = child(level(2), "Jeep")->add<VehicleController>();
    }
};

TEST_F(VehicleHits, ThreeHitsOfTheLevelsVehicleFailTheLevel) {
    start(2);
    invoke(jeep->onHit);
    invoke(jeep->onHit);
    EXPECT_EQ(manager->hitCount(), 2);
    EXPECT_FALSE(manager->HitIndicator[1]->isOn);
    EXPECT_FALSE(manager->HitIndicator[2]->isOn);
    EXPECT_FALSE(manager->isGameOver);
    invoke(jeep->onHit);
    EXPECT_TRUE(manager->isGameOver);
    EXPECT_TRUE(dialog[3]->activeSelf());
}

TEST_F(VehicleHits, VehiclesOfOtherLevelsAreNotHeard) {
    start(2);
    for (int i = 0; i < 3; ++i) invoke(other->onHit);
    EXPECT_EQ(manager->hitCount(), 0);
    EXPECT_FALSE(manager->isGameOver);
}

}  // namespace
}  // namespace wg::testing
