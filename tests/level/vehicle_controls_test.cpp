// The HUD's vehicle control buttons write the run's mobile control mode and nothing else.
#include <gtest/gtest.h>

#include "platform/vehicle/vehicle_settings.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

using VehicleControls = PlayScene;

TEST_F(VehicleControls, EachButtonSetsItsMode) {
    start(1);
    struct Case {
        void (gameManager::*button)();
        int mode;
    } cases[] = {{&gameManager::Steer, 2}, {&gameManager::Tilt, 1}, {&gameManager::ControlBtn, 0}};
    for (auto& c : cases) {
        (manager->*c.button)();
        EXPECT_EQ(VehicleSettings::of(world).mobileControllerMode(), c.mode);
    }
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    EXPECT_TRUE(manager->IsGameStart);
}

}  // namespace
}  // namespace wg::testing
