#include "platform/character/turret.h"

#include <gtest/gtest.h>

#include "tests/character/kit_test_support.h"

namespace wg::kit_test {
namespace {

constexpr int kPlayerLayer = 8;

// A disabled turret with a sphere of radius 5 at the origin, aiming at the player layer.
class TurretTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SceneObject* post = kit.world.createObject("Turret");
        sphere = post->add<SphereCollider>();
        sphere->radius = 5;
        sphere->isTrigger = true;
        sphere->rebuild();
        turret = post->add<Turret>();
        turret->targetLayers = 1 << kPlayerLayer;
        turret->fireRate = 2;
        turret->damage = 10;
        turret->setEnabled(false);
        kit.run(0.1);
    }
    KitWorld kit;
    SphereCollider* sphere = nullptr;
    Turret* turret = nullptr;
};

TEST_F(TurretTest, ATargetLayerEnteringSwitchesItOnAndItFiresAtItsRate) {
    Health* player = kit.dummy("Player", {3, 0, 0}, kPlayerLayer);
    kit.run(0.05);
    EXPECT_TRUE(turret->enabled());
    kit.run(1.95);
    // Two shots a second, the first at once; each flies 3 units at 40 units a second.
    EXPECT_NEAR(player->currentHealth, 100 - 10 * 4, 10.01f);
    EXPECT_LT(player->currentHealth, 100);
    // It turned to face the player (+x).
    EXPECT_GT(turret->object().forward().x, 0.95f);
}

TEST_F(TurretTest, OtherLayersLeaveItOff) {
    Health* passer = kit.dummy("Passer", {3, 0, 0}, 2);
    kit.run(1);
    EXPECT_FALSE(turret->enabled());
    EXPECT_FLOAT_EQ(passer->currentHealth, 100);
}

TEST_F(TurretTest, WithItsSphereSwitchedOffNobodyIsInside) {
    Health* player = kit.dummy("Player", {3, 0, 0}, kPlayerLayer);
    kit.run(0.1);
    sphere->setEnabled(false);
    const float health = player->currentHealth;
    kit.run(0.1);  // the last shot may still be in flight
    const float settled = player->currentHealth;
    kit.run(2);
    EXPECT_EQ(turret->target(), nullptr);
    EXPECT_FLOAT_EQ(player->currentHealth, settled);
    EXPECT_LE(settled, health);
    sphere->setEnabled(true);
    kit.run(1);
    EXPECT_LT(player->currentHealth, settled) << "back inside when the sphere returns";
}

TEST_F(TurretTest, ShotsStopAtTheFirstSolidColliderInTheWay) {
    Health* player = kit.dummy("Player", {4, 0, 0}, kPlayerLayer);
    kit.box("Wall", {2, 0, 0}, {0.2f, 3, 3});
    kit.run(2);
    EXPECT_TRUE(turret->enabled());
    EXPECT_FLOAT_EQ(player->currentHealth, 100);
}

TEST_F(TurretTest, ADisabledTurretHoldsItsFire) {
    Health* player = kit.dummy("Player", {3, 0, 0}, kPlayerLayer);
    kit.world.frame(1.0 / 30);  // the entry's step
    turret->setEnabled(false);
    const float afterFirstShot = player->currentHealth;
    kit.run(2);
    EXPECT_FLOAT_EQ(player->currentHealth, afterFirstShot);
    EXPECT_FALSE(turret->enabled()) << "no new entry, so it stays off";
    EXPECT_FLOAT_EQ(player->currentHealth, 100) << "the first shot was dropped in flight";
    EXPECT_EQ(turret->shotsInFlight(), 0u);
}

}  // namespace
}  // namespace wg::kit_test

namespace wg::kit_test {
namespace {

// A soldier's turret sits on a child of the soldier, whose Health dies: from then on it holds its
// fire, though the player is still inside its sphere.
TEST_F(TurretTest, ADeadBearersTurretHoldsItsFire) {
    SceneObject* soldier = kit.world.createObject("Soldier");
    Health* soldierHealth = soldier->add<Health>();
    turret->object().setParent(soldier);
    Health* player = kit.dummy("Player", {3, 0, 0}, kPlayerLayer);
    kit.run(1.0);
    const float hurt = player->currentHealth;
    ASSERT_LT(hurt, 100) << "alive, it fires";
    soldierHealth->InstantDeath();
    kit.run(0.2);  // a shot already in flight may still land
    const float afterDeath = player->currentHealth;
    kit.run(2.0);
    EXPECT_FLOAT_EQ(player->currentHealth, afterDeath);
}

}  // namespace
}  // namespace wg::kit_test
