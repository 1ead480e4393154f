// A crowd grows as agents come: agents added before it grew keep their handles and their walks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/nav/nav_crowd.h"
#include "tests/nav/nav_test_levels.h"
#include "tests/nav/nav_world.h"

namespace wg {
namespace {

TEST(NavCrowdGrowth, AgentsBeyondTheFirstRoomJoinAndTheEarlierOnesWalkOn) {
    NavMeshInput input;
    input.walkableBoxes.push_back(test::groundSlab(30, 30));
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    NavCrowdSettings settings;
    // Room for two, so the third of the nine agents is the first that needs the crowd to grow.
    settings.maxAgents = 2;
    NavCrowd crowd(built.mesh, settings);
    std::vector<NavAgentId> agents;
    for (int i = 0; i < 9; ++i) {
        const float x = -24.0f + 6.0f * i;
        agents.push_back(crowd.addAgent({x, 0, -20}));
        ASSERT_TRUE(crowd.isValid(agents.back())) << "agent " << i;
        ASSERT_TRUE(crowd.setDestination(agents.back(), {x, 0, 20}));
        // The first agent walks for a second while it is still alone, so the growth that follows
        // meets an agent in mid-path and not one that has just been added.
        if (i == 0) {
            for (int frame = 0; frame < 30; ++frame) crowd.update(1.0f / 30);  // under way before growth
            ASSERT_GT(crowd.position(agents[0]).z, -18.0f);
        }
    }
    EXPECT_GE(crowd.maxAgents(), 9);
    EXPECT_EQ(crowd.agentCount(), 9);
    EXPECT_EQ(crowd.pathState(agents[0]), NavAgentPathState::Valid) << "its walk survived the growth";
    // Removing one agent after the growth checks that handles still name the right agents: number
    // 4 turns invalid and the others walk on.
    crowd.removeAgent(agents[4]);
    for (int frame = 0; frame < 30 * 20; ++frame) crowd.update(1.0f / 30);
    for (size_t i = 0; i < agents.size(); ++i) {
        if (i == 4) {
            EXPECT_FALSE(crowd.isValid(agents[i]));
            continue;
        }
        // Each lane is 40 units long and 6 away from the next, so the agents have 20 s to arrive
        // without crossing each other's way.
        EXPECT_NEAR(crowd.position(agents[i]).z, 20.0f, 0.2f) << "agent " << i;
    }
}

TEST(NavCrowdGrowth, ASceneWithMoreAgentsThanTheFirstRoomPutsThemAllOnTheMesh) {
    nav_test::NavWorld w;
    w.ground(120);
    std::vector<NavAgent*> herd;
    for (int i = 0; i < 600; ++i)
        herd.push_back(
            w.agent("Gnu" + std::to_string(i), {-55.0f + (i % 30) * 3.5f, 0, -55.0f + (i / 30) * 3.5f}));
    // All 600 agents exist before there is a mesh, so this one call has to place the whole herd.
    ASSERT_TRUE(w.navigation.rebuild("Plains"));
    for (NavAgent* gnu : herd) ASSERT_TRUE(gnu->isOnNavMesh()) << gnu->object().name();
    EXPECT_FALSE(w.world.log().contains("no navigation mesh near"));
    NavAgent* last = herd.back();
    // The last agent stands at x = -55 + 29 * 3.5 = 46.5. It is sent 10 units along its row, past
    // neighbours standing 3.5 apart, and has to cover more than half of that.
    const float startX = last->object().position().x;
    ASSERT_TRUE(last->setDestination({startX - 10, 0, last->object().position().z}));
    w.run(3);
    EXPECT_LT(last->object().position().x, startX - 5);
}

}  // namespace
}  // namespace wg
