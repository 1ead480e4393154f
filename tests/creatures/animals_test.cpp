// The animals: the once-a-second check, following and holding, the predator's states, the innocent
// animal's defence and the eagle's take-off.
#include <gtest/gtest.h>

#include "creatures/attacking_animal.h"
#include "creatures/free_eagle.h"
#include "creatures/innocent_animal.h"
#include "creatures/players_animal.h"
#include "creatures/run_for_life_ai.h"
#include "tests/creatures/creature_world.h"

namespace wg::creatures_test {
namespace {

// Runs the animal scripts in a small simulated world and checks their clips, movement and state.
// Each test places its objects and sets the script's fields before the first tick, then advances
// simulated time with run() and reads back the NavAgent, the ClipPlayer and the script. Where a
// trigger or a detection would normally set things off, the test sets the field or calls the
// method itself, so no colliders have to meet.
struct Animals : ::testing::Test, CreatureWorld {
    PlayersAnimal* follower(glm::vec3 at, float stopping = 2.0f) {
        SceneObject* o = object("Dog", at);
        o->add<NavAgent>()->stoppingDistance = stopping;
        clips(o);
        auto* s = o->add<PlayersAnimal>();
        s->IdleAnim = "Idle";
        s->RunAnim = "Run";
        return s;
    }
};

TEST_F(Animals, OnceASecondCheckWaitsForMoreThanASecondAndCarriesTheRest) {
    object("Player", {20, 0, 0})->setTag("Player");
    PlayersAnimal* dog = follower({0, 0, 0});
    start();
    // The first physics tick finds the player; the ticks after it add 0.02 s each.
    run(0.98);
    EXPECT_FALSE(dog->targetAssigned());
    run(0.1);
    EXPECT_TRUE(dog->targetAssigned());
    // What went over the second is carried into the next one.
    EXPECT_GT(dog->elapsedTime(), 0.0f);
    // 0.98 s and 0.1 s make 54 ticks of 0.02 s, 1.08 s at most, so less than 0.1 s can be left
    // once a full second is taken off.
    EXPECT_LT(dog->elapsedTime(), 0.1f);
}

TEST_F(Animals, FollowerRunsToThePlayerAndWaitsWithinItsStoppingDistance) {
    SceneObject* player = object("Player", {15, 0, 0});
    player->setTag("Player");
    PlayersAnimal* dog = follower({0, 0, 0}, 3.0f);
    auto* agent = dog->object().get<NavAgent>();
    start();
    // Following does not wait for the once-a-second check: a tenth of a second is enough for the
    // dog to be on its way.
    run(0.1);
    EXPECT_FALSE(agent->isStopped);
    EXPECT_EQ(dog->object().get<ClipPlayer>()->currentClip(), "Run");
    // The dog has 12 units to cover, from 15 away to its stopping distance of 3, so 6 s is enough
    // at 2 units a second or more.
    run(6);
    EXPECT_TRUE(agent->isStopped);
    EXPECT_EQ(dog->object().get<ClipPlayer>()->currentClip(), "Idle");
    EXPECT_NEAR(glm::distance(dog->object().position(), player->position()), 3.0f, 0.5f);
}

TEST_F(Animals, FollowerWithoutAPlayerOrWithATargetStaysPut) {
    PlayersAnimal* alone = follower({0, 0, 0});
    PlayersAnimal* holding = follower({0, 0, 10});
    // Set before the start, so this dog already has a target when the player appears and never
    // asks its agent for a path.
    holding->target = object("Post", {5, 0, 10});
    start();
    run(0.5);
    object("Player", {30, 0, 0})->setTag("Player");
    run(1);
    EXPECT_NEAR(holding->object().position().x, 0.0f, 0.01f);
    EXPECT_FALSE(holding->object().get<NavAgent>()->hasDestination());
    EXPECT_EQ(holding->object().get<ClipPlayer>()->currentClip(), "");
    EXPECT_GT(alone->object().position().x, 1.0f);  // found the player once it existed
}

TEST_F(Animals, PredatorStoppedByAnInnocentRunsTheClipForThePlayerButNeverMovesAgain) {
    SceneObject* den = object("Den", {30, 0, 0});
    SceneObject* wolf = object("Wolf", {0, 0, 0});
    wolf->add<NavAgent>()->stoppingDistance = 1.5f;
    clips(wolf);
    auto* predator = wolf->add<AttackingAnimal>();
    predator->RunAnim = "Run";
    predator->AttackAnim = "Attack";
    predator->target = den;
    start();
    EXPECT_EQ(wolf->get<ClipPlayer>()->currentClip(), "Run");
    run(1);
    predator->IsAttacking = true;  // what an "Innocent" trigger entry does
    run(0.1);
    EXPECT_TRUE(wolf->get<NavAgent>()->isStopped);
    EXPECT_EQ(wolf->get<ClipPlayer>()->currentClip(), "Attack");
    // Taken after the agent has stopped, as the point against which any later movement is
    // measured.
    const glm::vec3 stoppedAt = wolf->position();
    SceneObject* player = object("Player", {stoppedAt.x + 10, 0, 0});
    predator->target = player;
    // Brings back the run clip but does not release the agent, so from here the clip and the
    // movement no longer agree: the wolf runs on the spot.
    predator->CallOnPlayerDetect();
    EXPECT_EQ(wolf->get<ClipPlayer>()->currentClip(), "Run");
    run(2);
    EXPECT_NEAR(glm::distance(wolf->position(), stoppedAt), 0.0f, 0.3f);
    EXPECT_EQ(wolf->get<ClipPlayer>()->currentClip(), "Run");
    // One unit away is inside the wolf's stopping distance of 1.5, where the 10 units before were
    // not, so the clip turns to the attack although the wolf has not moved.
    player->setPosition(stoppedAt + glm::vec3(1, 0, 0));
    run(0.1);
    EXPECT_EQ(wolf->get<ClipPlayer>()->currentClip(), "Attack");
}

TEST_F(Animals, InnocentWithoutATaskControllerKeepsItsReportPending) {
    SceneObject* calf = object("Calf", {0, 0, 0});
    calf->setTag("Innocent");
    calf->add<NavAgent>();
    auto* innocent = calf->add<InnocentAnimal>();
    innocent->Health = 6.0f;
    start();
    EXPECT_TRUE(calf->get<NavAgent>()->isStopped);
    SceneObject* hyena = object("Hyena", {0, 0, 0});
    hyena->setTag("Enemy");
    auto* body = hyena->add<BoxCollider>();
    // The dwell handler is called directly, without a physics step. Thirty calls must take more
    // than 1 off the starting 6 to bring Health below 5.
    for (int i = 0; i < 30; ++i) innocent->onTriggerDwell(*body);
    EXPECT_LT(innocent->Health, 5.0f);
    // No task controller exists to take the report, so it must not be marked as made, however low
    // Health has fallen.
    EXPECT_FALSE(innocent->nearDeathReported());
    EXPECT_FALSE(innocent->IsRunForLife);
}

TEST_F(Animals, EagleTakesOffTwoSecondsAfterItsFirstTickAndWaitsWhilePaused) {
    SceneObject* eagleObject = object("Eagle", {0, 5, 0});
    ClipPlayer* player = clips(eagleObject);
    auto* eagle = eagleObject->add<FreeEagle>();
    eagle->IdleAnim = "Idle";
    eagle->readyToFLyAnim = "Ready";
    eagle->flyAnim = "Fly";
    frames(1);
    EXPECT_EQ(player->currentClip(), "Idle");
    run(0.5);
    world.time().setTimeScale(0);
    // Were paused time counted, 3.5 s would have gone by and the eagle would be long past its idle
    // clip.
    run(3);
    EXPECT_EQ(player->currentClip(), "Idle");
    world.time().setTimeScale(1);
    // Game time is now a little over 1.05 s, the first frame included, and the ready clip has
    // begun. Another 0.9 s stays just short of 2 s, and the last 0.15 s goes past it to the
    // take-off.
    run(0.55);
    EXPECT_EQ(player->currentClip(), "Ready");
    run(0.9);
    EXPECT_EQ(player->currentClip(), "Ready");
    run(0.15);
    EXPECT_EQ(player->currentClip(), "Fly");
}

TEST_F(Animals, RunnerGoesThroughItsWaypointsAndStaysAtTheLast) {
    SceneObject* root = object("Route", {0, 0, 0});
    object("W0", {6, 0, 0}, root);
    object("W1", {6, 0, 6}, root);
    object("W2", {0, 0, 6}, root);
    SceneObject* runner = object("Hare", {0, 0, 0});
    auto* agent = runner->add<NavAgent>();
    agent->speed = 6;
    agent->stoppingDistance = 0.5f;
    auto* ai = runner->add<RunForLifeAI>();
    ai->wayPointsRoot = root;
    start();
    EXPECT_EQ(ai->wayPoints.size(), 3u);
    EXPECT_EQ(ai->wayPointIndex, 0);
    // At speed 6 the hare covers at most 3 of the 6 units to W0 in this time, so it cannot have
    // moved on to the next waypoint.
    run(0.5);
    EXPECT_EQ(ai->wayPointIndex, 0);
    run(2);
    EXPECT_EQ(ai->wayPointIndex, 1);
    // Far longer than the last leg needs, so an index that wrapped round to the start or ran past
    // the end would show.
    run(6);
    EXPECT_EQ(ai->wayPointIndex, 2);
    // The hare halts its stopping distance of 0.5 short of W2. Its own height is used for the
    // target, so only the distance along the ground counts.
    EXPECT_NEAR(glm::distance(runner->position(), glm::vec3(0, runner->position().y, 6)), 0.5f, 0.3f);
}

}  // namespace
}  // namespace wg::creatures_test
