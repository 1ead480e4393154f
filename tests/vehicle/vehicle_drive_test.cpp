// The drivable vehicle on the physics: accelerating, steering, braking to a stop, stopping at a
// wall, riding the ground, driving into a trigger volume, the control modes, and a fresh start on
// each activation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "level/game_manager.h"
#include "platform/vehicle/mobile_drive_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_settings.h"
#include "player/camera_heading.h"

namespace wg {
namespace {

// Keeps the names in the order of entry, repeats included, so a comparison with the whole list
// also catches a second entry by the same object.
struct EntryRecorder : ScriptComponent {
    std::vector<std::string> entered;
    void onTriggerEnter(Collider& c) override { entered.push_back(c.object().name()); }
};

// The world is declared first because the physics reference is initialised from it. The other
// pointers start null and are filled in by the constructor.
struct DriveRig {
    World world;
    Physics& physics = installPhysics(world);
    Input* input = nullptr;
    SceneObject* car = nullptr;
    VehicleController* vehicle = nullptr;
    MobileDriveControls* hud = nullptr;

    DriveRig() {
        installEngineServices(world);
        input = world.service<Input>();
        // One unit thick and centred at -0.5, so its top lies at y = 0. The car, one unit high,
        // rests on it with its centre at 0.5.
        box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        car = world.createObject("Vehicle");
        car->setPosition({0, 0.5f, 0});
        auto* body = car->add<BoxCollider>();
        body->size = {2, 1, 4};
        body->rebuild();
        // A kinematic body is not pushed about by forces, so the driving and falling seen in these
        // tests have to come from the vehicle's own code.
        car->add<RigidBody>()->isKinematic = true;
        vehicle = car->add<VehicleController>();
        hud = world.createObject("VehicleHud")->add<MobileDriveControls>();
        vehicle->controls = hud;
    }
    BoxCollider* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        SceneObject* o = world.createObject(name);
        o->setPosition(position);
        auto* c = o->add<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        c->rebuild();
        return c;
    }
    // The added half rounds to the nearest frame, so a product that lands just under a whole
    // number does not lose one: 0.4 s is 24 frames, 0.1 s is 6.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.frame(1.0 / 60);
    }
    float heading() const { return headingOf(car->rotation()); }
};

TEST(VehicleDrive, AcceleratesAlongItsHeadingOnTheGround) {
    DriveRig rig;
    rig.input->setAxis("Vertical", 1);
    rig.run(1);
    EXPECT_NEAR(rig.vehicle->speed(), 8.0f, 0.01f);
    // Motion added up in steps is not exactly 4; sixty equal steps, for example, would give about
    // 4.07, which the tolerance allows.
    EXPECT_NEAR(rig.car->position().z, 4.0f, 0.1f);  // half of 8 x 1 squared
    EXPECT_NEAR(rig.car->position().x, 0.0f, 1e-4);
    EXPECT_NEAR(rig.car->position().y, 0.5f, 1e-3);
    EXPECT_TRUE(rig.vehicle->grounded());
}

TEST(VehicleDrive, SteersRightWithPositiveHorizontal) {
    DriveRig rig;
    rig.input->setAxis("Vertical", 1);
    rig.input->setAxis("Horizontal", 1);
    rig.run(1.5);
    EXPECT_GT(rig.heading(), 20.0f);
    EXPECT_GT(rig.car->position().x, 0.5f);
    rig.input->setAxis("Horizontal", -1);
    // Taken while the car is still moving, since a car at rest would not turn whatever the
    // steering says.
    float before = rig.heading();
    rig.run(0.5);
    EXPECT_LT(rig.heading(), before);
}

TEST(VehicleDrive, BrakesToAStopAndStaysThere) {
    DriveRig rig;
    rig.input->setAxis("Vertical", 1);
    rig.run(1);
    rig.input->setAxis("Vertical", -1);
    // Braking takes 20 a second off the speed, so 8 is gone after 0.4 s. Holding it longer would
    // start the car reversing.
    rig.run(0.4);
    EXPECT_NEAR(rig.vehicle->speed(), 0.0f, 0.05f);
    rig.input->setAxis("Vertical", 0);
    // Lets whatever speed is left, at most 0.05, roll out before the position is noted, so that it
    // does not count as creeping.
    rig.run(0.1);
    glm::vec3 stopped = rig.car->position();
    rig.run(2);
    EXPECT_EQ(rig.vehicle->speed(), 0.0f);
    EXPECT_NEAR(glm::distance(rig.car->position(), stopped), 0.0f, 1e-4);
}

TEST(VehicleDrive, StopsAtAWallInsteadOfPassingThrough) {
    DriveRig rig;
    rig.box("Wall", {0, 1, 15}, {10, 2, 1});
    rig.input->setAxis("Vertical", 1);
    // On a free road 4 s would carry the car to about z = 55, so passing through the wall could
    // not go unnoticed.
    rig.run(4);
    EXPECT_EQ(rig.vehicle->speed(), 0.0f);
    // The wall's near face is at 15 - 0.5 = 14.5 and the car reaches 2 ahead of its centre, which
    // leaves 12.5 for the centre.
    EXPECT_LT(rig.car->position().z, 14.5f - 2.0f + 0.01f);  // the bumper stays short of the wall
    // Guards against a pass by a car that stopped early or never set off.
    EXPECT_GT(rig.car->position().z, 10.0f);
}

// Each run into a tagged obstacle is one hit, however long the driver keeps pushing against it;
// backing off and driving in again is another. Untagged obstacles stop the vehicle silently.
TEST(VehicleDrive, RaisesOneHitPerRunIntoATaggedObstacle) {
    // The expected count covers both runs, so half of it is due after the first: 1 of 2, or 0 of
    // 0.
    struct Case {
        const char* obstacleTag;
        const char* hitTag;
        int hitsAfterTwoRuns;
    };
    for (const Case& c : {Case{"Wall", "Wall", 2}, Case{"Untagged", "Wall", 0}, Case{"Wall", "", 0}}) {
        SCOPED_TRACE(std::string(c.obstacleTag) + " / " + c.hitTag);
        DriveRig rig;
        rig.box("Barrier", {0, 1, 15}, {10, 2, 1})->object().setTag(c.obstacleTag);
        rig.vehicle->hitTag = c.hitTag;
        int hits = 0;
        rig.vehicle->onHit.addListener([&hits](const Json&) { ++hits; });
        rig.input->setAxis("Vertical", 1);
        rig.run(4);  // reaches the barrier after about 2.4 s and keeps pushing
        EXPECT_EQ(hits, c.hitsAfterTwoRuns / 2);
        rig.input->setAxis("Vertical", 0);
        rig.run(1);  // standing against it is still the same touch
        EXPECT_EQ(hits, c.hitsAfterTwoRuns / 2);
        rig.input->setAxis("Vertical", -1);
        // Reversing gains 8 a second up to 6, which takes the car some 3.75 away from the barrier.
        // That ends the touch, and the 3 s that follow are ample to drive back into it.
        rig.run(1);
        rig.input->setAxis("Vertical", 1);
        rig.run(3);
        EXPECT_EQ(hits, c.hitsAfterTwoRuns);
        EXPECT_EQ(rig.vehicle->speed(), 0.0f);
    }
}

TEST(VehicleDrive, FallsWhereThereIsNoGroundAndLandsOnIt) {
    DriveRig rig;
    // The underside starts 5.5 above the floor. Ordinary gravity needs about 1.06 s for that, so
    // the car is still in the air after 0.3 s and down well before 2.3 s.
    rig.car->setPosition({0, 6, 0});
    rig.run(0.3);
    EXPECT_FALSE(rig.vehicle->grounded());
    EXPECT_LT(rig.car->position().y, 6.0f);
    rig.run(2);
    EXPECT_TRUE(rig.vehicle->grounded());
    EXPECT_NEAR(rig.car->position().y, 0.5f, 1e-3);
}

TEST(VehicleDrive, TriggerVolumesSeeTheVehicleDriveIn) {
    DriveRig rig;
    // The volume spans z = 17 to 23, so the bumper touches it when the car's centre is at 15. The
    // centre is near 9 after 1.5 s and near 25 after 2.5 s, with the entry in between.
    BoxCollider* target = rig.box("ParkingTarget", {0, 1, 20}, {6, 2, 6}, true);
    target->object().setTag("Target");
    auto* recorder = target->object().add<EntryRecorder>();
    rig.input->setAxis("Vertical", 1);
    rig.run(1.5);
    EXPECT_TRUE(recorder->entered.empty());
    rig.run(1.0);
    EXPECT_EQ(recorder->entered, std::vector<std::string>{"Vehicle"});
}

TEST(VehicleDrive, TheModeSetByTheLevelRunDecidesWhatSteers) {
    // Each row picks a mode through the level's own method, then works one control. Every mode
    // appears twice, once with the control that steers in it and once with one that must be
    // ignored.
    struct Case {
        const char* button;
        void (gameManager::*mode)();
        void (*steer)(MobileDriveControls&);
        bool turns;
    } cases[] = {
        {"ControlBtn, right button", &gameManager::ControlBtn, [](MobileDriveControls& c) { c.RightDown(); },
         true},
        {"ControlBtn, tilt", &gameManager::ControlBtn, [](MobileDriveControls& c) { c.SetTilt(1); }, false},
        {"Tilt, tilt", &gameManager::Tilt, [](MobileDriveControls& c) { c.SetTilt(1); }, true},
        {"Tilt, wheel", &gameManager::Tilt, [](MobileDriveControls& c) { c.SetWheel(1); }, false},
        {"Steer, wheel", &gameManager::Steer, [](MobileDriveControls& c) { c.SetWheel(1); }, true},
        {"Steer, right button", &gameManager::Steer, [](MobileDriveControls& c) { c.RightDown(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A new rig for each row, so that no mode or held control carries over from the row
        // before.
        DriveRig rig;
        auto* manager = rig.world.createObject("GameManager")->add<gameManager>();
        (manager->*c.mode)();
        rig.hud->GasDown();
        c.steer(*rig.hud);
        rig.run(1);
        // Shows that the car is moving in the rows that expect no turn too; at rest the heading
        // would stay 0 whatever the control did.
        EXPECT_GT(rig.vehicle->speed(), 7.0f);
        if (c.turns)
            EXPECT_GT(rig.heading(), 10.0f);
        else
            EXPECT_NEAR(rig.heading(), 0.0f, 1e-3);
    }
}

TEST(VehicleDrive, EachActivationStartsAtRestWithTheControlsLetGo) {
    DriveRig rig;
    rig.hud->GasDown();
    rig.run(1);
    // Without real speed at this point the checks for a fresh start would pass and prove nothing.
    ASSERT_GT(rig.vehicle->speed(), 7.0f);
    rig.car->setActive(false);  // the driver gets out
    rig.run(1);
    glm::vec3 parked = rig.car->position();
    rig.car->setActive(true);  // and back in later
    // Read before another frame runs, so the speed and the pedal must already be reset when
    // setActive returns.
    EXPECT_EQ(rig.vehicle->speed(), 0.0f);
    EXPECT_FALSE(rig.hud->gas);
    // The pedal was never released by the test; had it still counted, this second would move the
    // car about 4.
    rig.run(1);
    EXPECT_NEAR(glm::distance(rig.car->position(), parked), 0.0f, 1e-4);
}

}  // namespace
}  // namespace wg
