/*
 * Walks agents of a crowd over small meshes and checks what the crowd reports about them. Most
 * tests share one mesh of a walled level, built once for the suite, and each gets a new crowd on
 * it. They add an agent, give it a destination, step the crowd at a fixed rate and compare its
 * remaining distance and corners with a path searched afresh on the same mesh. A refused call has
 * to leave the agent as it was. The last two tests build their own meshes, for the limits on
 * adding agents and for a way with many corners.
 */
#include "engine/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "tests/nav/nav_test_levels.h"

namespace wg {
namespace {

// Loops below count frames of this length, so 30 * 20 frames are 20 seconds of walking.
constexpr float kStep = 1.0f / 30.0f;

// The mesh surface lies up to one cell height above the ground, so places are compared from above.
float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class NavCrowdTest : public ::testing::Test {
  protected:
    // Runs once before the first fixture is constructed, which is why the crowd member can be
    // initialised from mesh_. Tests may share the mesh because it is held as const; whatever
    // changes lives in each test's own crowd.
    static void SetUpTestSuite() {
        const NavMeshBuildResult built = NavMesh::build(test::walledLevel());
        ASSERT_TRUE(built.ok()) << built.error;
        mesh_ = built.mesh;
    }
    static void TearDownTestSuite() { mesh_.reset(); }

    void run(float seconds) {
        // Takes whole steps only, so the time run can go past the asked seconds by part of a step.
        for (float t = 0; t < seconds; t += kStep) crowd.update(kStep);
    }

    static inline std::shared_ptr<const NavMesh> mesh_;
    NavCrowd crowd{mesh_};
    const glm::vec3 west{-5, 0, 0};
    const glm::vec3 east{5, 0, 0};
};

TEST_F(NavCrowdTest, AgentWalksAroundTheWallAndItsRemainingDistanceFallsToZero) {
    const NavAgentId agent = crowd.addAgent(west);
    ASSERT_TRUE(crowd.isValid(agent));
    ASSERT_TRUE(crowd.setDestination(agent, east));

    // Known before the crowd has planned anything.
    const float expected = mesh_->findPath(west, east).length();
    EXPECT_EQ(crowd.pathState(agent), NavAgentPathState::Valid) << "planned at once";
    EXPECT_NEAR(crowd.remainingDistance(agent), expected, 0.1f);
    const std::vector<glm::vec3> corners = crowd.pathCorners(agent);
    // Start, end and at least one turn between them: a straight line would have two corners and go
    // through the wall.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_NEAR(glm::distance(corners.front(), crowd.position(agent)), 0.0f, 1e-4f);
    EXPECT_NEAR(flatDistance(corners.back(), east), 0.0f, 0.05f);
    // Corners and remaining distance have to describe the same way, hence the much tighter
    // tolerance than against the separate search above.
    EXPECT_NEAR(polylineLength(corners), crowd.remainingDistance(agent), 1e-4f);

    float last = crowd.remainingDistance(agent);
    bool shrinks = true;
    for (int frame = 0; frame < 30 * 20 && !crowd.hasReachedDestination(agent); ++frame) {
        crowd.update(kStep);
        const float remaining = crowd.remainingDistance(agent);
        if (frame == 45) {
            // Mid-walk, the distance read from the path being followed matches a fresh search.
            EXPECT_NEAR(remaining, mesh_->findPath(crowd.position(agent), east).length(), 0.3f);
        }
        // Steering may lengthen the way slightly from one frame to the next, so a rise of up to
        // 0.05 passes. The flag gathers the whole walk into a single check after the loop.
        shrinks = shrinks && remaining <= last + 0.05f;
        last = remaining;
    }
    EXPECT_TRUE(shrinks);
    EXPECT_TRUE(crowd.hasReachedDestination(agent));
    EXPECT_LT(crowd.remainingDistance(agent), 0.05f);
    EXPECT_LT(flatDistance(crowd.position(agent), east), 0.1f);
    EXPECT_EQ(crowd.pathState(agent), NavAgentPathState::Valid);
}

TEST_F(NavCrowdTest, NewDestinationIsMeasuredAtOnceWhetherNearOrFar) {
    const NavAgentId agent = crowd.addAgent({-5, 0, 12});
    ASSERT_TRUE(crowd.setDestination(agent, {5, 0, 12}));
    run(1.0f);
    ASSERT_EQ(crowd.pathState(agent), NavAgentPathState::Valid);
    const float before = crowd.remainingDistance(agent);

    // A small shift slides the end of the current path; a jump plans afresh.
    ASSERT_TRUE(crowd.setDestination(agent, {6, 0, 12}));
    // No update runs between the two readings, so the agent has not moved and the way is longer by
    // exactly the shift of the goal, 6 - 5 = 1.
    EXPECT_NEAR(crowd.remainingDistance(agent), before + 1.0f, 0.05f);
    ASSERT_TRUE(crowd.setDestination(agent, {5, 0, -12}));
    const glm::vec3 here = crowd.position(agent);
    EXPECT_NEAR(crowd.remainingDistance(agent), mesh_->findPath(here, {5, 0, -12}).length(), 0.1f);
    EXPECT_NEAR(flatDistance(crowd.pathCorners(agent).back(), glm::vec3(5, 0, -12)), 0.0f, 0.05f);

    // A goal without mesh nearby is refused, and the destination set before it stays in force.
    EXPECT_FALSE(crowd.setDestination(agent, {0, 0, 100})) << "off the mesh";
    EXPECT_NEAR(flatDistance(crowd.destination(agent), glm::vec3(5, 0, -12)), 0.0f, 0.05f);
}

TEST_F(NavCrowdTest, StoppedAgentKeepsItsPathButDoesNotMoveUntilResumed) {
    const NavAgentId agent = crowd.addAgent(west);
    crowd.setDestination(agent, east);
    run(1.0f);
    ASSERT_GT(glm::length(crowd.velocity(agent)), 1.0f);

    crowd.setStopped(agent, true);
    const glm::vec3 held = crowd.position(agent);
    const float remaining = crowd.remainingDistance(agent);
    run(1.0f);
    EXPECT_TRUE(crowd.isStopped(agent));
    // Compared exactly, since a stopped agent must not drift at all, not even while it slows down
    // from its walk.
    EXPECT_EQ(crowd.position(agent), held);
    EXPECT_EQ(crowd.velocity(agent), glm::vec3(0.0f));
    EXPECT_TRUE(crowd.hasPath(agent));
    EXPECT_NEAR(crowd.remainingDistance(agent), remaining, 1e-3f);

    crowd.setStopped(agent, false);
    run(0.5f);
    // The agent walks on along the path it kept; no new destination is set after resuming.
    EXPECT_LT(crowd.remainingDistance(agent), remaining - 0.5f);
}

TEST_F(NavCrowdTest, SpeedLimitsTheAgentAndZeroSpeedHoldsItInPlace) {
    NavAgentParams still;
    still.speed = 0;
    const NavAgentId agent = crowd.addAgent({-5, 0, 12}, still);
    crowd.setDestination(agent, {5, 0, 12});
    const glm::vec3 start = crowd.position(agent);
    run(1.0f);
    // The destination is set, so it is the speed of 0 alone that keeps the agent on its spot.
    EXPECT_EQ(crowd.position(agent), start);

    crowd.setSpeed(agent, 2.0f);
    EXPECT_EQ(crowd.speed(agent), 2.0f);
    float fastest = 0;
    // Two seconds leave time to speed up, so the top speed has to come close to the limit of 2
    // without passing it by more than rounding.
    for (int frame = 0; frame < 60; ++frame) {
        crowd.update(kStep);
        fastest = std::max(fastest, glm::length(crowd.velocity(agent)));
    }
    EXPECT_GT(fastest, 1.9f);
    EXPECT_LE(fastest, 2.0f + 1e-3f);
}

TEST_F(NavCrowdTest, WarpPlacesTheAgentAtOnceAndKeepsItsDestination) {
    const NavAgentId agent = crowd.addAgent(west);
    crowd.setDestination(agent, east);
    run(0.5f);

    // The point lies half a unit above the ground and the agent is put on the mesh below it, so
    // the place is compared without height.
    ASSERT_TRUE(crowd.warp(agent, {8, 0.5f, 8}));
    EXPECT_NEAR(flatDistance(crowd.position(agent), glm::vec3(8, 0, 8)), 0.0f, 0.25f);
    EXPECT_EQ(crowd.velocity(agent), glm::vec3(0.0f));
    EXPECT_TRUE(crowd.hasDestination(agent));
    // The way is measured from the new place before any update, so the path from the old place is
    // no longer in use.
    EXPECT_NEAR(crowd.remainingDistance(agent), mesh_->findPath({8, 0, 8}, east).length(), 0.3f);
    run(5.0f);
    EXPECT_TRUE(crowd.hasReachedDestination(agent, 0.1f));

    const glm::vec3 before = crowd.position(agent);
    // A warp to a place off the mesh fails and leaves the agent exactly where it stood.
    EXPECT_FALSE(crowd.warp(agent, {0, 0, 100}));
    EXPECT_EQ(crowd.position(agent), before);
}

TEST_F(NavCrowdTest, StoppingDistanceHaltsTheAgentShortOfItsDestinationAndReleasesWhenItMovesAway) {
    const NavAgentId agent = crowd.addAgent({-8, 0, 12});
    crowd.setStoppingDistance(agent, 4.0f);
    crowd.setDestination(agent, {8, 0, 12});
    run(8.0f);
    // The way is 16 units long, and the agent comes to rest with about 4 of them left.
    EXPECT_NEAR(crowd.remainingDistance(agent), 4.0f, 0.5f);
    EXPECT_LT(glm::length(crowd.velocity(agent)), 0.05f);
    // Resting within the stopping distance is not the same state as setStopped(), so nobody has to
    // resume the agent.
    EXPECT_FALSE(crowd.isStopped(agent));

    // The agent rests near x = 4, so the new goal is about 12 units off, beyond the stopping
    // distance of 4, and it sets out again by itself.
    crowd.setDestination(agent, {-8, 0, 12});
    run(1.0f);
    EXPECT_GT(glm::length(crowd.velocity(agent)), 1.0f);
}

TEST_F(NavCrowdTest, HandlesOfRemovedAgentsStayInvalid) {
    const NavAgentId first = crowd.addAgent(west);
    crowd.removeAgent(first);
    EXPECT_FALSE(crowd.isValid(first));
    const NavAgentId second = crowd.addAgent(east);
    // A slot number alone does not name an agent: the old and the new handle share it and still
    // have to compare unequal.
    EXPECT_EQ(second.index, first.index) << "the slot is reused";
    EXPECT_NE(second, first);
    // An order through the old handle must not reach the agent now in that slot, and a question
    // through it gets 0 as its answer.
    crowd.setDestination(first, west);
    EXPECT_FALSE(crowd.hasDestination(second));
    EXPECT_EQ(crowd.remainingDistance(first), 0.0f);
    EXPECT_EQ(crowd.agentCount(), 1);
}

TEST(NavCrowdLimits, RefusedAgentsGetAnInvalidHandle) {
    NavMeshInput input;
    input.walkableBoxes.push_back(test::groundSlab(5, 5));
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    // Room for two agents, none with a radius above 1. The radius is a hard limit, while the room
    // is only where the crowd starts.
    NavCrowd crowd(built.mesh, {2, 1.0f});
    NavAgentParams wide;
    wide.radius = 1.5f;
    NavAddRefusal why = NavAddRefusal::None;
    EXPECT_FALSE(crowd.isValid(crowd.addAgent({0, 0, 0}, wide, &why))) << "wider than the crowd allows";
    EXPECT_EQ(why, NavAddRefusal::BadSettings);
    EXPECT_FALSE(crowd.isValid(crowd.addAgent({0, 0, 50}, {}, &why))) << "off the mesh";
    EXPECT_EQ(why, NavAddRefusal::NoMeshNearby);
    EXPECT_TRUE(crowd.isValid(crowd.addAgent({-2, 0, 0})));
    EXPECT_TRUE(crowd.isValid(crowd.addAgent({2, 0, 0})));
    EXPECT_TRUE(crowd.isValid(crowd.addAgent({0, 0, 2}, {}, &why))) << "a full crowd grows";
    // The variable still held NoMeshNearby from the refusal above, so a successful add has to
    // write None over it.
    EXPECT_EQ(why, NavAddRefusal::None);
    // A crowd with room for no agents is refused when it is constructed, by an exception and not
    // by an invalid handle.
    EXPECT_THROW(NavCrowd(built.mesh, {0, 1.0f}), std::invalid_argument);
}

}  // namespace
}  // namespace wg

namespace wg {
namespace {

TEST(NavCrowdWinding, RemainingDistanceAlongAPathOfManyCornersMatchesAFreshSearch) {
    NavMeshInput input;
    input.walkableBoxes.push_back(test::groundSlab(12, 12));
    for (const float x : {-4.0f, 4.0f}) input.obstacleBoxes.push_back({{x, 1, -2}, {0.3f, 1, 8}});
    // The middle wall is shifted the opposite way along z from the two outer ones, so the way from
    // x = -8 to 8 has to weave around their ends.
    input.obstacleBoxes.push_back({{0, 1, 2}, {0.3f, 1, 8}});
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    NavCrowd crowd(built.mesh);
    const glm::vec3 goal{8, 0, 0};
    const NavAgentId agent = crowd.addAgent({-8, 0, 0});
    ASSERT_TRUE(crowd.setDestination(agent, goal));
    ASSERT_GE(crowd.pathCorners(agent).size(), 6u) << "more corners ahead than the crowd steers by";
    for (int frame = 1; frame <= 30 * 4; ++frame) {
        crowd.update(kStep);
        // Checked every 20 frames, six times in the 4 s, so that the agent is measured at
        // different bends of the way.
        if (frame % 20 != 0) continue;
        const NavPath fresh = built.mesh->findPath(crowd.position(agent), goal);
        EXPECT_NEAR(crowd.remainingDistance(agent), fresh.length(), 0.3f) << "frame " << frame;
        // The corners handed out must add up to the reported distance closely, while the fresh
        // search may differ a little in how it rounds the bends.
        EXPECT_NEAR(polylineLength(crowd.pathCorners(agent)), crowd.remainingDistance(agent), 1e-3f);
    }
}

}  // namespace
}  // namespace wg
