// Obstacles that come, go and move during play: the mesh follows them before the agents' next move,
// building again only the tiles they touch.
#include "engine/nav/nav_obstacle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/nav/nav_crowd.h"
#include "tests/nav/nav_test_levels.h"
#include "tests/nav/nav_world.h"

namespace wg::nav_test {
namespace {

// Ground 60 x 60 split by a wall along x = 0 from z = -20 to 20, with a gap at |z| < 2 that a gate
// can close. Through the gap the way from (-10, 0, 0) to (10, 0, 0) is 20; around the wall, over 40.
struct GatedValley : ::testing::Test, NavWorld {
    SceneObject* gate = nullptr;
    NavAgent* deer = nullptr;

    void SetUp() override {
        ground();
        box("WallNorth", {0, 1, 11}, {1, 2, 18});
        box("WallSouth", {0, 1, -11}, {1, 2, 18});
        gate = box("Gate", {0, 1.5f, 0}, {1, 3, 4});
        gate->add<NavObstacle>();
        gate->setActive(false);
        deer = agent("Deer", {-10, 0, 0});
        ASSERT_TRUE(navigation.rebuild("Valley"));
        ASSERT_TRUE(deer->setDestination({10, 0, 0}));
    }
    float remaining() { return deer->remainingDistance(); }
};

TEST_F(GatedValley, AGateThatClosesIsWalkedRoundAndOneThatOpensIsWalkedThrough) {
    EXPECT_NEAR(remaining(), 20.0f, 0.5f) << "open at the start";
    gate->setActive(true);
    run(1.0 / 60);
    EXPECT_GT(remaining(), 40.0f) << "closed: round the wall";
    gate->setActive(false);
    run(1.0 / 60);
    EXPECT_LT(remaining(), 21.0f) << "open again";
}

TEST_F(GatedValley, AGateThatMovesIntoTheGapClosesItAndOneThatMovesAwayOpensIt) {
    gate->setPosition({0, 1.5f, 25});  // out in the open, beyond the wall's end
    gate->setActive(true);
    run(1.0 / 60);
    EXPECT_NEAR(remaining(), 20.0f, 0.5f);
    gate->setPosition({0, 1.5f, 0});
    run(1.0 / 60);
    EXPECT_GT(remaining(), 40.0f);
    gate->setPosition({-20, 1.5f, 20});
    run(1.0 / 60);
    EXPECT_LT(remaining(), 21.0f);
}

TEST_F(GatedValley, ADeerOnItsWayWhenTheGateShutsNeverPassesThroughIt) {
    run(0.5);
    ASSERT_LT(deer->object().position().x, -4.0f);
    gate->setActive(true);
    bool crossedTheGap = false;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        world.frame(kFrame);
        const glm::vec3 p = deer->object().position();
        crossedTheGap = crossedTheGap || (std::abs(p.x) < 0.6f && std::abs(p.z) < 2.0f);
    }
    EXPECT_FALSE(crossedTheGap);
    EXPECT_NEAR(deer->object().position().x, 10.0f, 0.5f) << "it went round";
}

// A gate that slides shut a little each frame is carved again once an agent radius of slide has
// gathered, not every frame; where it comes to rest is carved once it has stood still a moment.
TEST_F(GatedValley, AGateSlidingShutIsCarvedEveryRadiusOfItsSlideAndWhereItComesToRest) {
    constexpr float kStep = 0.035f;  // per frame: an agent radius (0.5) every 15 frames
    constexpr int kFrames = 95;
    gate->setPosition({0, 1.5f, kStep * kFrames});
    gate->setActive(true);
    run(1.0 / 60);
    const int before = navigation.obstacleRebuilds();
    for (int frame = 1; frame <= kFrames; ++frame) {
        gate->setPosition({0, 1.5f, kStep * (kFrames - frame)});
        world.frame(kFrame);
    }
    const int sliding = navigation.obstacleRebuilds() - before;
    EXPECT_GE(sliding, 5) << "a slide of over six radii is followed";
    EXPECT_LE(sliding, 7) << "not every frame of it";

    run(0.1);
    EXPECT_EQ(navigation.obstacleRebuilds() - before, sliding) << "not yet at rest";
    run(Navigation::kObstacleSettleTime);
    EXPECT_EQ(navigation.obstacleRebuilds() - before, sliding + 1) << "the last part of its slide";
    run(1.0);
    EXPECT_EQ(navigation.obstacleRebuilds() - before, sliding + 1) << "nothing more while it rests";
    EXPECT_GT(navigation.mesh()->findPath({-10, 0, 0}, {10, 0, 0}).length(), 40.0f) << "shut: round the wall";
    EXPECT_FALSE(navigation.mesh()->isOnMesh({0, 0.1f, 0})) << "carved where it rests";
}

// A raft swaying on its mooring by less than an agent radius costs no rebuild at all, even where it
// slows to turn.
TEST_F(GatedValley, AnObstacleSwayingWithinARadiusIsNotCarvedAgain) {
    gate->setPosition({-20, 1.5f, 20});
    gate->setActive(true);
    run(1.0 / 60);
    const int before = navigation.obstacleRebuilds();
    for (int frame = 0; frame < 600; ++frame) {
        gate->setPosition({-20 + 0.2f * std::sin(frame * 1.2f / 60), 1.5f, 20});
        world.frame(kFrame);
    }
    EXPECT_EQ(navigation.obstacleRebuilds(), before);
}

TEST(NavMeshObstacles, OnlyTheTilesAnObstacleLeavesAndEntersAreBuiltAgain) {
    NavMeshInput input;
    input.walkableBoxes.push_back(test::groundSlab(48, 48));  // five tiles by five
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    NavMesh& mesh = *built.mesh;
    // Tiles are 19.2 wide from -48: the one at column 2, row 2 spans [-9.6, 9.6].
    const NavObstacleId rock = mesh.addObstacle({{0, 1, 0}, {1, 1, 1}});
    ASSERT_NE(rock, kNoObstacle);
    EXPECT_EQ(mesh.updateObstacles().tilesRebuilt, 1);
    EXPECT_FALSE(mesh.isOnMesh({0, 0.1f, 0}));
    EXPECT_TRUE(mesh.moveObstacle(rock, {{20, 1, 0}, {1, 1, 1}}));
    EXPECT_EQ(mesh.updateObstacles().tilesRebuilt, 2) << "the one it left and the one it entered";
    EXPECT_TRUE(mesh.isOnMesh({0, 0.1f, 0}, 0.3f));
    EXPECT_FALSE(mesh.isOnMesh({20, 0.1f, 0}));
    mesh.removeObstacle(rock);
    EXPECT_EQ(mesh.updateObstacles().tilesRebuilt, 1);
    EXPECT_TRUE(mesh.isOnMesh({20, 0.1f, 0}, 0.3f));
    EXPECT_EQ(mesh.updateObstacles().tilesRebuilt, 0) << "nothing left to do";
    EXPECT_EQ(mesh.addObstacle({{NAN, 1, 0}, {1, 1, 1}}), kNoObstacle);
}

// A script asks for the same point every tick. A rock that lands on it pushes the destination out;
// once the rock is gone, the same point asked for again is the destination once more.
TEST(NavMeshObstacles, TheSameDestinationAskedAgainFollowsTheMeshAfterTilesAreBuiltAgain) {
    NavMeshInput input;
    input.walkableBoxes.push_back(test::groundSlab(20, 20));
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    NavMesh& mesh = *built.mesh;
    NavCrowd crowd(built.mesh);
    const NavAgentId agent = crowd.addAgent({-10, 0, 0});
    const glm::vec3 asked{10, 0, 0};
    ASSERT_TRUE(crowd.setDestination(agent, asked));
    const auto flatFromAsked = [&] {
        return std::hypot(crowd.destination(agent).x - asked.x, crowd.destination(agent).z - asked.z);
    };
    EXPECT_LT(flatFromAsked(), 0.05f);

    const NavObstacleId rock = mesh.addObstacle({{10, 1, 0}, {1.5f, 1, 1.5f}});
    mesh.updateObstacles();
    crowd.replanAfterMeshChange();
    ASSERT_TRUE(crowd.setDestination(agent, asked));
    EXPECT_GT(flatFromAsked(), 1.5f) << "pushed out of the rock";

    mesh.removeObstacle(rock);
    mesh.updateObstacles();
    crowd.replanAfterMeshChange();
    ASSERT_TRUE(crowd.setDestination(agent, asked));
    EXPECT_LT(flatFromAsked(), 0.05f) << "the rock is gone";
    EXPECT_NEAR(crowd.remainingDistance(agent), mesh.findPath(crowd.position(agent), asked).length(), 0.05f);
}

}  // namespace
}  // namespace wg::nav_test
