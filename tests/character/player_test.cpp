/*
 * Drives a player through the input axes and keys and checks walking, jumping, shooting and
 * footsteps by the results after some simulated time. The fixture gives each test a character
 * already standing on a floor; the tests then set input, run frames and read position, health or
 * shot counts. The last test builds its own character from a rigid body instead of the fixture's
 * mover.
 */
#include <gtest/gtest.h>

#include "platform/character/footsteps.h"
#include "platform/character/rigidbody_character.h"
#include "platform/character/third_person_player.h"
#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

// The player on a floor: pivot at the feet, a capsule mover 2 tall above it.
class PlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        kit.floor();
        hero = kit.world.createObject("Player");
        hero->setPosition({0, 0.02f, 0});
        auto* mover = hero->add<CharacterMover>();
        mover->center = {0, 1, 0};
        mover->rebuild();
        player = hero->add<ThirdPersonPlayer>();
        // The character starts 0.02 above the floor; this short run lets it settle before a test
        // begins.
        kit.run(0.2);
    }
    KitWorld kit;
    SceneObject* hero = nullptr;
    ThirdPersonPlayer* player = nullptr;
};

TEST_F(PlayerTest, WalksAndTurnsWithTheAxes) {
    kit.input.setAxis("Horizontal", 1);
    kit.run(1);
    kit.input.setAxis("Horizontal", 0);
    kit.run(0.1);
    // One second at moveSpeed; the tolerance leaves room for starting and stopping.
    EXPECT_NEAR(hero->position().x, player->moveSpeed * 1.0f, 0.15f);
    EXPECT_NEAR(hero->position().z, 0, 1e-3f);
    EXPECT_NEAR(hero->position().y, 0, 0.05f);
    EXPECT_GT(hero->forward().x, 0.99f) << "faces the way it walked, and keeps facing it";
}

TEST_F(PlayerTest, JumpsFromTheGroundAndLands) {
    kit.input.press(Key::Jump);
    kit.world.frame(1.0 / 60);
    kit.input.release(Key::Jump);
    float peak = 0;
    // 60 frames are one second, longer than the flight of about 2 * 7 / 20 = 0.7 s, so the player
    // is down again by the end.
    for (int i = 0; i < 60; ++i) {
        kit.world.frame(1.0 / 60);
        peak = std::max(peak, hero->position().y);
    }
    // 7 up against 20 down rises about 1.2.
    EXPECT_NEAR(peak, 7.0f * 7.0f / (2 * 20.0f), 0.15f);
    EXPECT_NEAR(hero->position().y, 0, 0.05f);
    EXPECT_TRUE(hero->get<CharacterMover>()->isGrounded());
}

TEST_F(PlayerTest, FiresOnTheKeyAndTheOperationAtItsInterval) {
    Health* target = kit.dummy("Dummy", {0, 1, 5});  // straight ahead at aim height
    // In the same line of fire but farther away: it must keep its 100, since a shot stops at the
    // first body.
    kit.dummy("Behind", {0, 1, 9});
    kit.input.press(Key::Fire);
    kit.world.frame(1.0 / 60);
    kit.input.release(Key::Fire);
    // Each shot takes 25, so 100 becomes 75 here and 50 after the second accepted shot.
    EXPECT_FLOAT_EQ(target->currentHealth, 75);
    player->Fire();  // inside the interval
    EXPECT_FLOAT_EQ(target->currentHealth, 75);
    // Longer than the 0.25 s between shots, so the next Fire() is accepted.
    kit.run(0.3);
    player->Fire();
    EXPECT_FLOAT_EQ(target->currentHealth, 50);
    EXPECT_EQ(player->shotsFired(), 2);
    EXPECT_FLOAT_EQ(kit.world.findByName("Behind")->get<Health>()->currentHealth, 100);
}

TEST_F(PlayerTest, HoldingFireKeepsFiringAtItsInterval) {
    Health* target = kit.dummy("Dummy", {0, 1, 5});
    // Up to five shots of 25 make 125, which would kill a target with the usual 100 during the
    // run.
    target->maxHealth = target->currentHealth = 1000;
    kit.input.press(Key::Fire);
    kit.run(1.0);  // shots at 0, 0.25, 0.5 and 0.75 s, and one more on the interval at 1 s at most
    kit.input.release(Key::Fire);
    EXPECT_GE(player->shotsFired(), 4);
    EXPECT_LE(player->shotsFired(), 5);
    const int shots = player->shotsFired();
    kit.run(0.5);
    EXPECT_EQ(player->shotsFired(), shots) << "released, it stops";
}

TEST_F(PlayerTest, ADeadPlayerNeitherMovesNorFires) {
    Health* target = kit.dummy("Dummy", {0, 1, 5});
    hero->add<Health>()->InstantDeath();
    kit.input.setAxis("Vertical", 1);
    kit.run(0.5);
    player->Fire();
    EXPECT_NEAR(hero->position().z, 0, 1e-3f);
    EXPECT_FLOAT_EQ(target->currentHealth, 100);
}

TEST_F(PlayerTest, FootstepsAlternateFeetWhileWalking) {
    std::vector<int> feet;
    auto* steps = hero->add<Footsteps>();
    steps->stepLength = 0.5f;
    // The second foot has no sound. Its steps must still reach the hook.
    steps->stepSounds = {kit.world.createObject("Left", hero)->add<AudioSource>(), nullptr};
    setFootstepHook([&](SceneObject& who, int foot) {
        EXPECT_EQ(&who, hero);
        if (foot == 0) {
            // The step is added to feet only below, so the sizes seen by foot 0 are 0, 2, 4 and
            // the expected play counts 1, 2, 3.
            EXPECT_EQ(steps->stepSounds[0]->playCount(), static_cast<int>(feet.size() / 2 + 1))
                << "the step sound plays before the hook";
        }
        feet.push_back(foot);
    });
    kit.run(0.5);
    EXPECT_TRUE(feet.empty()) << "standing still makes no steps";
    kit.input.setAxis("Vertical", 1);
    kit.run(1);  // 4 units: eight steps
    // Eight steps of 0.5 fit exactly into 4 units, so the last one may fall just outside the run.
    ASSERT_GE(feet.size(), 7u);
    ASSERT_LE(feet.size(), 8u);
    for (size_t i = 0; i < feet.size(); ++i) EXPECT_EQ(feet[i], static_cast<int>(i % 2));
    EXPECT_EQ(kit.world.log().count("foot"), static_cast<long long>(feet.size()));
    // About 36 units in one jump would be some 72 steps if distance alone were counted.
    hero->setPosition({0, 0.02f, 40});  // a teleport is not a walk
    kit.input.setAxis("Vertical", 0);
    const size_t before = feet.size();
    kit.run(0.1);
    EXPECT_EQ(feet.size(), before);
}

TEST(RigidbodyCharacterTest, MovesJumpsAndIsFoundByType) {
    KitWorld kit;
    kit.floor();
    SceneObject* hero = kit.world.createObject("Player");
    hero->setPosition({0, 0.05f, 0});
    auto* capsule = hero->add<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Half the height above the pivot, which puts the capsule's lower end at the feet.
    capsule->center = {0, 0.9f, 0};
    capsule->rebuild();
    hero->add<RigidBody>();
    auto* body = hero->add<RigidbodyCharacter>();
    hero->add<ThirdPersonPlayer>();
    EXPECT_EQ(kit.world.findComponent<RigidbodyCharacter>(), body);
    kit.run(0.3);
    EXPECT_TRUE(body->isGrounded());

    kit.input.setAxis("Vertical", 1);
    kit.run(1);
    kit.input.setAxis("Vertical", 0);
    kit.run(0.2);
    // Measured against the body's moveSpeed, not the player's: the axes reach the character
    // through RigidbodyCharacter here.
    EXPECT_NEAR(hero->position().z, body->moveSpeed, 0.4f);
    EXPECT_GT(hero->up().y, 0.999f) << "stays upright";

    // Jumps by a direct call, with no key pressed; the last argument asks for the jump.
    body->Move({0, 0, 0}, false, true);
    float peak = 0;
    // Two seconds of frames cover both the rise and the landing checked below.
    for (int i = 0; i < 120; ++i) {
        kit.world.frame(1.0 / 60);
        peak = std::max(peak, hero->position().y);
    }
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(hero->position().y, 0, 0.05f);
}

}  // namespace
}  // namespace wg::kit_test
