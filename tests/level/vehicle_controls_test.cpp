// The HUD's vehicle control buttons write the run's mobile control mode and nothing else.
#include <gtest/gtest.h>

#include "platform/vehicle/vehicle_settings.h"
#include "tests/level/play_scene_fixture.h"

namespace wg::testing {
namespace {

using VehicleControls = PlayScene;

TEST_F(VehicleControls, EachButtonSetsItsMode) {
    start(1);
    manager->Steer();
    EXPECT_EQ(VehicleSettings::of(world).mobileControllerMode(), 2);
    manager->Tilt();
    EXPECT_EQ(VehicleSettings::of(world).mobileControllerMode(), 1);
    manager->ControlBtn();
    EXPECT_EQ(VehicleSettings::of(world).mobileControllerMode(), 0);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    EXPECT_TRUE(manager->IsGameStart);
}

}  // namespace
}  // namespace wg::testing
