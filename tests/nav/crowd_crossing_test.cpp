// Agents on long trips over ground strewn with boxes: the crowd is handed their ways a stretch at a
// time, and they must still arrive, measure what is left of the whole way and keep their path state.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/nav/nav_crowd.h"
#include "tests/nav/nav_test_levels.h"

namespace wg {
namespace {

constexpr float kStep = 1.0f / 30.0f;

float flatDistance(glm::vec3 a, glm::vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The nearest point of the mesh that is where it was asked for (not pushed out of a box), stepping
// towards the middle of the level.
glm::vec3 openGround(const NavMesh& mesh, glm::vec3 wanted) {
    const float step = wanted.x > 0 ? -1.0f : 1.0f;
    glm::vec3 found{0.0f};
    while (!mesh.nearestPoint(wanted, found) || flatDistance(found, wanted) > 0.01f) wanted.x += step;
    return found;
}

TEST(CrowdCrossing, AgentsCrossingAClutteredLevelArriveAndMeasureTheirWholeWay) {
    const NavMeshBuildResult built = NavMesh::build(test::clutteredLevel(50, 120, 5));
    ASSERT_TRUE(built.ok()) << built.error;
    const NavMesh& mesh = *built.mesh;
    NavCrowd crowd(built.mesh);
    std::mt19937 random(3);
    struct Trip {
        NavAgentId agent;
        glm::vec3 to;
        float length = 0.0f;
        bool arrived = false;
    };
    std::vector<Trip> trips;
    // From one side of the level to the other in lanes far apart, so that the agents meet rarely.
    for (int i = 0; i < 12; ++i) {
        const float lane = -41.0f + 7.5f * i;
        const glm::vec3 from = openGround(mesh, {-44, 0, lane});
        const glm::vec3 to = openGround(mesh, {44, 0, lane});
        Trip trip{crowd.addAgent(from), to};
        ASSERT_TRUE(crowd.isValid(trip.agent));
        ASSERT_TRUE(crowd.setDestination(trip.agent, to));
        trip.length = mesh.findPath(from, to).length();
        EXPECT_NEAR(crowd.remainingDistance(trip.agent), trip.length, 0.05f) << "trip " << i;
        trips.push_back(trip);
    }
    for (int frame = 1; frame <= 30 * 60; ++frame) {
        crowd.update(kStep);
        for (size_t i = 0; i < trips.size(); ++i) {
            Trip& trip = trips[i];
            if (trip.arrived) continue;
            ASSERT_EQ(crowd.pathState(trip.agent), NavAgentPathState::Valid)
                << "trip " << i << " frame " << frame;
            if (frame % 45 == 0) {
                // What is left is the rest of the whole way, as a fresh search finds it.
                const glm::vec3 at = crowd.position(trip.agent);
                const float fresh = mesh.findPath(at, trip.to).length();
                EXPECT_NEAR(crowd.remainingDistance(trip.agent), fresh, 0.05f * fresh + 0.3f)
                    << "trip " << i << " frame " << frame;
                const std::vector<glm::vec3> corners = crowd.pathCorners(trip.agent);
                EXPECT_LT(flatDistance(corners.back(), trip.to), 0.05f) << "trip " << i << " frame " << frame;
            }
            trip.arrived = crowd.hasReachedDestination(trip.agent, 0.1f);
        }
    }
    for (size_t i = 0; i < trips.size(); ++i) {
        EXPECT_TRUE(trips[i].arrived) << "trip " << i << " of " << trips[i].length << " left "
                                      << crowd.remainingDistance(trips[i].agent);
        EXPECT_LT(flatDistance(crowd.position(trips[i].agent), trips[i].to), 0.2f) << "trip " << i;
    }
}

}  // namespace
}  // namespace wg
