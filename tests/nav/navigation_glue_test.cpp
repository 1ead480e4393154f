// The navigation glue: the mesh built from the scene's walkable objects and obstacles, agents that
// move their objects, remaining distance along the path, teleports, pauses and trigger volumes.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "tests/nav/nav_world.h"

namespace wg::nav_test {
namespace {

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

struct NavigationGlue : ::testing::Test, NavWorld {};

TEST_F(NavigationGlue, RemainingDistanceFollowsThePathAroundAWallBeforeTheFirstMove) {
    ground();
    box("Wall", {0, 1, 0}, {1, 2, 16});
    NavAgent* a = agent("Wolf", {-5, 0, 0});
    ASSERT_TRUE(navigation.rebuild("Test"));
    EXPECT_FLOAT_EQ(a->remainingDistance(), 0.0f);
    ASSERT_TRUE(a->setDestination({5, 0, 0}));
    // Straight through the wall would be 10; around its end it is well over 16.
    EXPECT_GT(a->remainingDistance(), 16.0f);
    const auto corners = a->pathCorners();
    ASSERT_GE(corners.size(), 3u);
    EXPECT_GT(std::abs(corners[1].z), 7.5f);
}

TEST_F(NavigationGlue, AgentWalksItsObjectToTheDestinationAndHoldsAtTheStoppingDistance) {
    ground();
    NavAgent* a = agent("Dog", {-10, 0, 0});
    a->stoppingDistance = 3.0f;
    ASSERT_TRUE(navigation.rebuild());
    a->setDestination({10, 0, 0});
    run(0.5);
    const glm::vec3 early = a->object().position();
    EXPECT_GT(early.x, -10.0f);
    EXPECT_LT(early.x, 10.0f);
    // Turned along its motion (+X).
    EXPECT_GT(a->object().forward().x, 0.9f);
    run(12);
    EXPECT_NEAR(flatDistance(a->object().position(), {10, 0, 0}), 3.0f, 0.6f);
    // Scripts test arrival by remaining <= stopping: a held agent must pass it.
    EXPECT_LE(a->remainingDistance(), a->stoppingDistance);
    EXPECT_GT(a->remainingDistance(), a->stoppingDistance - 0.5f);
}

TEST_F(NavigationGlue, StoppedAgentsAndPausedTimeStandStill) {
    ground();
    NavAgent* stopped = agent("Stopped", {-10, 0, 2});
    NavAgent* paused = agent("Paused", {-10, 0, -2});
    ASSERT_TRUE(navigation.rebuild());
    stopped->isStopped = true;
    stopped->setDestination({10, 0, 2});
    paused->setDestination({10, 0, -2});
    world.time().setTimeScale(0);
    run(1);
    EXPECT_NEAR(paused->object().position().x, -10.0f, 0.01f);
    world.time().setTimeScale(1);
    run(1);
    EXPECT_NEAR(stopped->object().position().x, -10.0f, 0.01f);
    EXPECT_GT(paused->object().position().x, -9.0f);
    stopped->isStopped = false;
    run(1);
    EXPECT_GT(stopped->object().position().x, -9.0f);
}

TEST_F(NavigationGlue, ATeleportedObjectWalksOnFromWhereItWasPut) {
    ground();
    NavAgent* a = agent("Deer", {-10, 0, 0});
    ASSERT_TRUE(navigation.rebuild());
    a->setDestination({20, 0, 0});
    run(0.5);
    a->object().setPosition({15, 0, 10});
    run(0.2);
    const glm::vec3 p = a->object().position();
    EXPECT_GT(p.x, 14.5f);
    EXPECT_GT(p.z, 9.0f);
    EXPECT_LT(a->remainingDistance(), 12.0f);
}

TEST_F(NavigationGlue, AgentsSwitchedOnLaterJoinAndLeaveWhenSwitchedOff) {
    ground();
    SceneObject* level = world.createObject("Level2");
    level->setActive(false);
    NavAgent* late = agent("Boar", {0, 0, 0}, level);
    ASSERT_TRUE(navigation.rebuild());
    EXPECT_EQ(navigation.agentCount(), 0u);
    level->setActive(true);
    EXPECT_TRUE(late->isOnNavMesh());
    late->setDestination({5, 0, 0});
    EXPECT_NEAR(late->remainingDistance(), 5.0f, 0.3f);
    level->setActive(false);
    EXPECT_EQ(navigation.agentCount(), 0u);
    EXPECT_FALSE(late->isOnNavMesh());
}

TEST_F(NavigationGlue, SceneWithAgentsButNoWalkableGroundSaysSoAndLeavesThemStill) {
    box("Rock", {0, -0.5f, 0}, {20, 1, 20});  // solid, but not marked walkable
    NavAgent* a = agent("Wolf", {0, 0, 0});
    a->object().setPosition({1, 0, 1});
    EXPECT_FALSE(navigation.rebuild("Forest"));
    EXPECT_TRUE(world.log().contains("scene \"Forest\" has 1 navigation agent(s) but no walkable ground"));
    a->setDestination({5, 0, 5});
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    run(0.5);
    EXPECT_EQ(a->object().position(), glm::vec3(1, 0, 1));
}

TEST_F(NavigationGlue, SceneWithoutAgentsOrGroundBuildsNothingQuietly) {
    box("Rock", {0, 0, 0}, {2, 2, 2});
    EXPECT_FALSE(navigation.rebuild("Menu"));
    EXPECT_TRUE(world.log().lines().empty());
}

// Counts trigger entries of the volume it sits on.
class EntryCounter : public ScriptComponent {
  public:
    int entries = 0;
    void onTriggerEnter(Collider&) override { ++entries; }
};

TEST_F(NavigationGlue, AnAgentWithAKinematicBodySetsOffTriggerVolumesOnItsWay) {
    ground();
    SceneObject* volume = box("Volume", {0, 1, 0}, {2, 2, 6});
    volume->get<BoxCollider>()->isTrigger = true;
    volume->get<BoxCollider>()->rebuild();
    auto* counter = volume->add<EntryCounter>();
    NavAgent* a = agent("Fox", {-8, 0, 0});
    auto* body = a->object().add<RigidBody>();
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = a->object().add<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.8f;
    capsule->center = {0, 0.9f, 0};
    capsule->rebuild();
    ASSERT_TRUE(navigation.rebuild());
    a->setDestination({8, 0, 0});
    run(6);
    EXPECT_EQ(counter->entries, 1);
}

}  // namespace
}  // namespace wg::nav_test

namespace wg::nav_test {
namespace {

// A play scene holds its levels switched off, all standing at the origin, and shows one: the mesh
// must be the shown level's ground alone, rebuilt when the level is shown, with its agents on it.
struct LevelsAtOneOrigin : ::testing::Test, NavWorld {
    SceneObject* level(const std::string& name, bool withWall) {
        SceneObject* root = world.createObject(name);
        box("Ground", {0, -0.5f, 0}, {40, 1, 40}, true, root);
        if (withWall) box("Wall", {0, 1, 0}, {1, 2, 30}, false, root);
        return root;
    }
};

TEST_F(LevelsAtOneOrigin, TheMeshIsTheShownLevelsGroundAndFollowsWhichLevelIsShown) {
    SceneObject* open = level("Open", false);
    SceneObject* walled = level("Walled", true);
    NavAgent* wolf = agent("Wolf", {-5, 0, 0}, walled);
    open->setActive(false);
    walled->setActive(false);
    run(0.1);
    EXPECT_EQ(navigation.mesh(), nullptr) << "no level shown, no ground";

    walled->setActive(true);
    EXPECT_TRUE(navigation.isStale());
    run(1.0 / 60);
    ASSERT_NE(navigation.mesh(), nullptr);
    ASSERT_TRUE(wolf->isOnNavMesh()) << "the shown level's agent is put on the new mesh";
    ASSERT_TRUE(wolf->setDestination({5, 0, 0}));
    EXPECT_GT(wolf->remainingDistance(), 30.0f) << "around the shown level's wall";

    // The open level shown instead: its ground alone, without the other level's wall.
    walled->setActive(false);
    open->setActive(true);
    NavAgent* dog = agent("Dog", {-5, 0, 0}, open);
    run(1.0 / 60);
    ASSERT_TRUE(dog->isOnNavMesh());
    ASSERT_TRUE(dog->setDestination({5, 0, 0}));
    EXPECT_LT(dog->remainingDistance(), 10.5f);
    EXPECT_FALSE(navigation.isStale());
}

}  // namespace
}  // namespace wg::nav_test

namespace wg::nav_test {
namespace {

// The mesh surface lies up to a cell height above the ground; creatures stand on the ground itself,
// as the player's character does, whatever height the ground has.
TEST(StandingOnTheGround, AnAgentStandsOnTheGroundAtRestAndOnTheWay) {
    for (float top : {0.0f, 0.1f, 1.37f, -2.05f}) {
        SCOPED_TRACE(top);
        NavWorld w;
        w.box("Ground", {0, top - 0.5f, 0}, {60, 1, 60}, true);
        NavAgent* a = w.agent("Deer", {-10, top, 0});
        ASSERT_TRUE(w.navigation.rebuild());
        w.run(0.1);
        EXPECT_NEAR(a->object().position().y, top, 0.01f) << "at rest";
        a->setDestination({10, top, 0});
        w.run(1);
        EXPECT_GT(a->object().position().x, -8.0f);
        EXPECT_NEAR(a->object().position().y, top, 0.01f) << "on the way";
    }
}

}  // namespace
}  // namespace wg::nav_test
