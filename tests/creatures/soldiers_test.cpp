// The soldiers: the safe-distance rule, chase and shoot with the hips re-parented, the dual-target
// soldier's targets, the look-at choice and the archer's loop.
#include <gtest/gtest.h>

#include "creatures/ai.h"
#include "creatures/ai_dual_target.h"
#include "creatures/ai_look.h"
#include "creatures/archer_enemy_ai.h"
#include "engine/physics/collider.h"
#include "platform/character/rigidbody_character.h"
#include "tests/creatures/creature_world.h"

namespace wg::creatures_test {
namespace {

// Puts soldiers with a turret, hips and an aim point near a player or animals and checks whom they
// target, when they chase or shoot, and how hips, turret and animation flags follow. A test calls
// playerAt() and soldier() as needed, adds the AI component and its distances, then calls start(),
// which runs the first frame. The fixture's pointers refer to the parts made by the latest of
// those calls and stay null before them. Tests then move or destroy targets, or call the trigger
// handlers directly, and run on to see the reaction.
struct Soldiers : ::testing::Test, CreatureWorld {
    SceneObject* player = nullptr;
    SceneObject* hips = nullptr;
    SceneObject* aim = nullptr;
    Turret* turret = nullptr;

    // Builds the soldier with the child objects the AI components work on; the tests never hand
    // these over, so the components have to find them. The child positions are offset from the
    // soldier's own place. Without an agent the stopping argument is stored nowhere.
    SceneObject* soldier(glm::vec3 at, float stopping, bool withAgent = true) {
        SceneObject* s = object("Soldier", at);
        if (withAgent) s->add<NavAgent>()->stoppingDistance = stopping;
        params(s, {"IsRun", "IsWalk", "IsIdle", "IsShot", "IsAttack", "Attack"});
        hips = object("mixamorig:Hips", at + glm::vec3(0, 1, 0), s);
        aim = object("Aim", at + glm::vec3(0, 1.4f, 0), s);
        SceneObject* gun = object("Gun", at + glm::vec3(0, 1.4f, 0), s);
        // The trigger sphere is on the gun before the Turret is added. Tests watch it through
        // turret->sphere().
        gun->add<SphereCollider>()->isTrigger = true;
        gun->get<SphereCollider>()->radius = 5;
        turret = gun->add<Turret>();
        return s;
    }
    void playerAt(glm::vec3 at) {
        player = object("Player", at);
        player->setTag("Player");
        player->add<RigidbodyCharacter>();
    }
};

// The safe distance is strict: at exactly 20 he has a target but does not attack, and his turret
// and its sphere are off. At 19.9 the attack starts.
TEST_F(Soldiers, GunmanAtExactlyTheSafeDistanceWaitsAndInsideItChasesForGood) {
    playerAt({20, 0, 0});
    SceneObject* s = soldier({0, 0, 0}, 4);
    auto* ai = s->add<AI>();
    ai->SafeDistance = 20;
    start();
    run(0.5);
    EXPECT_EQ(ai->Target.get(), player);
    EXPECT_FALSE(ai->IsAttacking);
    EXPECT_FALSE(turret->enabled());
    EXPECT_FALSE(turret->sphere()->enabled());
    EXPECT_EQ(ai->Rig.get(), hips);
    player->setPosition({19.9f, 0, 0});
    run(0.05);
    EXPECT_TRUE(ai->IsAttacking);
    // Far outside the safe distance of 20 again, yet he keeps running after the player: once
    // begun, the attack does not lapse with distance.
    player->setPosition({70, 0, 0});
    run(0.5);
    EXPECT_TRUE(s->get<AnimParams>()->getBool("IsRun"));
    EXPECT_EQ(hips->parent(), s);
    EXPECT_GT(s->position().x, 0.5f);
}

// At 3 the player is inside the stopping distance of 4, so he stands and shoots with the hips
// under the aim point.
TEST_F(Soldiers, GunmanSwitchesBetweenChaseAndShootMovingItsHips) {
    playerAt({3, 0, 0});
    SceneObject* s = soldier({0, 0, 0}, 4);
    auto* ai = s->add<AI>();
    ai->SafeDistance = 10;
    start();
    run(0.1);
    AnimParams* anim = s->get<AnimParams>();
    EXPECT_TRUE(anim->getBool("IsShot"));
    EXPECT_FALSE(anim->getBool("IsRun"));
    EXPECT_EQ(hips->parent(), aim);
    EXPECT_TRUE(turret->sphere()->enabled());
    EXPECT_TRUE(s->get<NavAgent>()->isStopped);
    EXPECT_TRUE(world.log().contains("target==Player"));
    // 15 is beyond both the stopping distance and SafeDistance, but the attack has already begun,
    // so he chases. Every part of the shooting stance has to be undone: hips back under the
    // soldier, sphere off, agent moving.
    player->setPosition({15, 0, 0});
    run(0.05);
    EXPECT_TRUE(anim->getBool("IsRun"));
    EXPECT_FALSE(anim->getBool("IsShot"));
    EXPECT_EQ(hips->parent(), s);
    EXPECT_FALSE(turret->sphere()->enabled());
    EXPECT_FALSE(s->get<NavAgent>()->isStopped);
}

// The component sits on a child of the soldier, so it has to reach the turret from there. The
// player is its PrimaryTarget from the start, but the goat is hunted first.
TEST_F(Soldiers, DualTargetHuntsAnAnimalThenThePlayerThenTheNextAnimal) {
    playerAt({-20, 0, 0});
    SceneObject* first = object("Goat", {10, 0, 0});
    first->setTag("Animal");
    SceneObject* s = soldier({0, 0, 0}, 3);
    SceneObject* brain = object("Brain", {0, 0, 0}, s);
    auto* dual = brain->add<AI_DualTarget>();
    dual->SafeDistance = 6;
    start();
    run(0.1);
    EXPECT_EQ(dual->PrimaryTarget.get(), player);
    EXPECT_EQ(dual->Target.get(), first);
    EXPECT_EQ(dual->turret(), turret);
    auto* playerCollider = player->add<BoxCollider>();
    // Contact with the player's collider changes the target at once, without a frame in between.
    dual->onTriggerEnter(*playerCollider);
    EXPECT_EQ(dual->Target.get(), player);
    SceneObject* second = object("Sheep", {0, 0, 15});
    second->setTag("Animal");
    // He is after the player by now, yet losing the goat makes the sheep both SecondaryTarget and
    // current Target.
    world.destroy(first);
    run(0.1);
    EXPECT_EQ(dual->Target.get(), second);
    EXPECT_EQ(dual->SecondaryTarget.get(), second);
}

// At 2 the goat is inside the stopping distance of 3, so the turret is on. At 5 it is outside that
// but still within SafeDistance 6, so the turret goes off and he runs.
TEST_F(Soldiers, DualTargetCloseToItsTargetSwitchesTheTurret) {
    playerAt({-30, 0, 0});
    SceneObject* animal = object("Goat", {2, 0, 0});
    animal->setTag("Animal");
    SceneObject* s = soldier({0, 0, 0}, 3);
    auto* dual = object("Brain", {0, 0, 0}, s)->add<AI_DualTarget>();
    dual->SafeDistance = 6;
    start();
    run(0.1);
    EXPECT_TRUE(turret->enabled());
    EXPECT_EQ(hips->parent(), aim);
    animal->setPosition({5, 0, 0});
    run(0.05);
    EXPECT_FALSE(turret->enabled());
    EXPECT_TRUE(s->get<AnimParams>()->getBool("IsRun"));
}

// Tag order outranks distance. "Nobody" matches nothing, so "Animal" is the last tag with objects,
// and the enemy only 1 away is passed over. Among the animals, 6 away beats 9.
TEST_F(Soldiers, LookChoosesTheNearestObjectOfTheLastTagThatHasAny) {
    SceneObject* looker = object("Watcher", {0, 0, 0});
    auto* look = looker->add<AILook>();
    look->TargetTag = {"Enemy", "Animal", "Nobody"};
    object("NearEnemy", {1, 0, 0})->setTag("Enemy");
    object("FarAnimal", {0, 0, 9})->setTag("Animal");
    SceneObject* nearAnimal = object("NearAnimal", {0, 0, -6});
    nearAnimal->setTag("Animal");
    start();
    run(0.05);
    EXPECT_EQ(look->currentTarget(), nearAnimal);
    // Gives the watcher time to turn; a forward z below -0.95 is within about 18 degrees of
    // straight at the animal.
    run(3);
    EXPECT_LT(looker->forward().z, -0.95f);
    // The choice falls to the remaining animal, still not to the much nearer enemy.
    world.destroy(nearAnimal);
    run(0.05);
    EXPECT_EQ(look->currentTarget()->name(), "FarAnimal");
}

TEST_F(Soldiers, ArcherStartingAtTheLastPointReachesItThenLoopsToPointZero) {
    playerAt({-30, 0, -30});
    SceneObject* archer = object("Archer", {0, 0, 0});
    auto* agent = archer->add<NavAgent>();
    agent->stoppingDistance = 1.0f;
    agent->speed = 6;
    params(archer, {"IsWalk", "IsAttack", "Attack"});
    auto* ai = archer->add<ArcherEnemyAI>();
    ai->WayPoints = {object("A", {8, 0, 0}), object("B", {8, 0, 8}), object("C", {0, 0, 8})};
    ai->wayPointIndex = 2;
    start();
    // Point C is 8 away and the stopping distance is 1, so arrival takes 7 units, over a second at
    // speed 6. After half a second the index must still be 2.
    run(0.5);
    EXPECT_EQ(ai->wayPointIndex, 2);
    run(3);
    EXPECT_EQ(ai->wayPointIndex, 0);
    EXPECT_TRUE(archer->get<AnimParams>()->getBool("IsWalk"));
    auto* playerCollider = player->add<BoxCollider>();
    // Attack is set inside the handler itself, while IsAttack is checked only after some time has
    // run.
    ai->onTriggerEnter(*playerCollider);
    EXPECT_TRUE(archer->get<AnimParams>()->getBool("Attack"));
    run(0.1);
    EXPECT_TRUE(archer->get<AnimParams>()->getBool("IsAttack"));
    // The height comes from the destination itself, so only its ground position is compared with
    // the player's.
    EXPECT_NEAR(glm::distance(agent->destination(), glm::vec3(-30, agent->destination().y, -30)), 0.0f, 0.3f);
}

}  // namespace
}  // namespace wg::creatures_test

namespace wg::creatures_test {
namespace {

// A soldier without a navigation agent cannot walk, but aims, faces and shoots from where he stands.
TEST_F(Soldiers, GunmanWithoutAnAgentStillAimsFacesAndOpensHisTurret) {
    // Six away is inside SafeDistance 10 but beyond the 4 passed to soldier(), which has no agent
    // to hold it. He shoots from there all the same.
    playerAt({0, 0, 6});
    SceneObject* s = soldier({0, 0, 0}, 4, false);
    auto* ai = s->add<AI>();
    ai->SafeDistance = 10;
    start();
    run(1);
    EXPECT_TRUE(ai->IsAttacking);
    EXPECT_TRUE(s->get<AnimParams>()->getBool("IsShot"));
    EXPECT_EQ(hips->parent(), aim);
    EXPECT_TRUE(turret->sphere()->enabled());
    EXPECT_GT(s->forward().z, 0.9f) << "turned to the player";
    // Exact equality: turning to the player must not shift him at all.
    EXPECT_EQ(s->position(), glm::vec3(0, 0, 0));
}

TEST_F(Soldiers, DualTargetWithoutAnAgentStillAimsAndSwitchesHisTurret) {
    playerAt({-30, 0, 0});
    SceneObject* animal = object("Goat", {2, 0, 0});
    animal->setTag("Animal");
    SceneObject* s = soldier({0, 0, 0}, 3, false);
    auto* dual = object("Brain", {0, 0, 0}, s)->add<AI_DualTarget>();
    dual->SafeDistance = 6;
    start();
    run(0.5);
    EXPECT_TRUE(turret->enabled());
    EXPECT_EQ(hips->parent(), aim);
    EXPECT_TRUE(s->get<AnimParams>()->getBool("IsShot"));
    // Facing is read from the child that carries the component; x above 0.5 means within 60
    // degrees of the goat.
    EXPECT_GT(dual->object().forward().x, 0.5f) << "turned to the goat";
}

}  // namespace
}  // namespace wg::creatures_test
