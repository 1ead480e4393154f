/*
 * Builds navigation meshes from small hand-made levels and checks where an agent may stand and
 * which paths come back. Each test fills a NavMeshInput, or takes one from the shared level
 * helpers, passes it to NavMesh::build and asserts ok() before it touches the mesh, since
 * everything after that dereferences built.mesh. Expected distances follow from the level's
 * dimensions plus the agent radius. The refusal test takes the opposite route and checks the kind
 * and text of the error instead of a mesh.
 */
#include "engine/nav/nav_mesh.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/nav/nav_test_levels.h"

namespace wg {
namespace {

using test::groundSlab;

TEST(NavMeshBuild, GroundSlabSpanningSeveralTilesIsWalkableAndPathsCrossTiles) {
    NavMeshInput input;
    // Half extents of 20 give ground from -20 to 20 on both axes, 40 wide against tiles of 19.2,
    // so more than one tile is needed and the path below has to cross their borders.
    input.walkableBoxes.push_back(groundSlab(20, 20));
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    const NavMesh& mesh = *built.mesh;
    EXPECT_GT(mesh.tileCount(), 1);
    EXPECT_GT(mesh.polygonCount(), 0);

    EXPECT_TRUE(mesh.isOnMesh({3, 0, 3}));
    EXPECT_FALSE(mesh.isOnMesh({25, 0, 0})) << "beyond the slab";
    EXPECT_FALSE(mesh.isOnMesh({3, 3, 3})) << "well above the surface";
    // The slab ends at x = 20, so this point has ground under it but is only 0.1 from the edge,
    // less than the agent radius.
    EXPECT_FALSE(mesh.isOnMesh({19.9f, 0, 0})) << "the agent radius is kept from the edge";

    glm::vec3 nearest{0.0f};
    ASSERT_TRUE(mesh.nearestPoint({3, 1, 3}, nearest));
    EXPECT_NEAR(nearest.y, 0.0f, 0.25f);
    // The search reaches only a limited way up and down: 1 above the ground finds it, 30 above
    // does not.
    EXPECT_FALSE(mesh.nearestPoint({3, 30, 3}, nearest));

    const NavPath path = mesh.findPath({-15, 0, -15}, {15, 0, 15});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // The two corners are the start and the end themselves; a third would mean a needless bend,
    // for instance at a tile border.
    ASSERT_EQ(path.corners.size(), 2u) << "open ground needs no corners";
    EXPECT_NEAR(path.length(), glm::distance(glm::vec3(-15, 0, -15), glm::vec3(15, 0, 15)), 0.3f);
}

TEST(NavMeshBuild, WalkableTrianglesCountWhicheverWayTheyAreWound) {
    NavMeshInput input;
    NavTriangles quad;
    quad.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    quad.indices = {0, 1, 2, 0, 3, 2};  // one triangle faces up, the other down
    input.walkableMeshes.push_back(quad);
    const NavMeshBuildResult built = NavMesh::build(input);
    ASSERT_TRUE(built.ok()) << built.error;
    EXPECT_TRUE(built.mesh->isOnMesh({2, 0, 2}));
    EXPECT_TRUE(built.mesh->isOnMesh({-2, 0, -2}));
    // The points above lie on the diagonal the two triangles share. This one is inside triangle 0,
    // 1, 2, whose cross product points to -y, so it is the half that would be missing if winding
    // mattered.
    EXPECT_TRUE(built.mesh->isOnMesh({2, 0, -2}));
}

TEST(NavMeshBuild, ObstacleIsCarvedWithTheAgentRadiusAndPathsGoAroundIt) {
    const NavMeshBuildResult built = NavMesh::build(test::walledLevel());
    ASSERT_TRUE(built.ok()) << built.error;
    const NavMesh& mesh = *built.mesh;
    EXPECT_FALSE(mesh.isOnMesh({0, 0, 0})) << "under the wall";
    // The wall's top is flat and at y = 2, but an obstacle box only takes ground away and never
    // adds a surface to stand on.
    EXPECT_FALSE(mesh.isOnMesh({0, 2, 0})) << "on top of the wall";
    // The wall's face is at x = 0.5, so this point is 0.25 from it, while 1.6 below is 1.1 away.
    EXPECT_FALSE(mesh.isOnMesh({0.75f, 0, 0})) << "closer to the wall than the agent radius";
    EXPECT_TRUE(mesh.isOnMesh({1.6f, 0, 0}));

    const glm::vec3 from{-5, 0, 0};
    const glm::vec3 to{5, 0, 0};
    const NavPath path = mesh.findPath(from, to);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // Straight through would be 10. Round an end at about z = 8.5 each half is roughly 9.4, so the
    // detour is near 21 and clears the bound of 15.
    EXPECT_GT(path.length(), glm::distance(from, to) + 5.0f);
    ASSERT_GE(path.corners.size(), 3u);
    bool passesAnEnd = false;
    for (const glm::vec3& corner : path.corners) {
        // With a radius of 0.5 the carved area reaches |x| = 1 and |z| = 8.5; the limits sit 0.1
        // inside it to leave room for rounding to cells.
        EXPECT_FALSE(std::abs(corner.x) < 0.9f && std::abs(corner.z) < 8.4f)
            << "corner inside the carved wall";
        passesAnEnd = passesAnEnd || std::abs(corner.z) > 8.4f;
    }
    EXPECT_TRUE(passesAnEnd);
    EXPECT_NEAR(path.corners.front().x, from.x, 0.01f);
    EXPECT_NEAR(path.corners.back().x, to.x, 0.01f);
}

TEST(NavMeshBuild, RotatedRampLeadsUpToAPlatform) {
    struct Case {
        bool withRamp;
        NavPathStatus expected;
    };
    for (const Case& c : {Case{true, NavPathStatus::Complete}, Case{false, NavPathStatus::Partial}}) {
        SCOPED_TRACE(c.withRamp ? "with ramp" : "without ramp");
        const NavMeshBuildResult built = NavMesh::build(test::platformLevel(c.withRamp));
        ASSERT_TRUE(built.ok()) << built.error;
        // The platform is on the mesh with or without the ramp, so a Partial path below comes from
        // the missing connection, not from a missing goal.
        EXPECT_TRUE(built.mesh->isOnMesh({15, 2, 0}));
        const NavPath path = built.mesh->findPath({0, 0, 0}, {15, 2, 0});
        EXPECT_EQ(path.status, c.expected);
        ASSERT_FALSE(path.corners.empty());
        // A partial path still has corners and stops at ground level, whereas the ramp brings the
        // last corner up to the platform's top at y = 2.
        if (c.withRamp)
            EXPECT_NEAR(path.corners.back().y, 2.0f, 0.3f);
        else
            EXPECT_LT(path.corners.back().y, 0.5f);
    }
}

TEST(NavMeshBuild, UnusableInputIsRefusedWithTheReason) {
    // Starts from the default settings and changes one field, so a refusal can only come from that
    // field.
    const auto withSettings = [](auto change) {
        NavMeshBuildSettings settings;
        change(settings);
        return settings;
    };
    NavTriangles upright;
    upright.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    upright.indices = {0, 1, 2};
    NavTriangles badIndex = upright;
    badIndex.indices = {0, 1, 7};

    struct Case {
        const char* name;
        NavMeshInput input;
        NavMeshBuildSettings settings;
        NavBuildErrorKind kind;
        const char* mentions;
    };
    // Inputs list walkable boxes, obstacle boxes and walkable meshes, in that order. The covered
    // ground has valid geometry but nothing left after carving, so it shares its error kind with
    // the empty level and only the message tells them apart.
    const Case cases[] = {
        {"empty level", {}, {}, NavBuildErrorKind::NoWalkableGeometry, "no walkable geometry"},
        {"obstacles only",
         {{}, {{{0, 0, 0}, {5, 1, 5}}}, {}},
         {},
         NavBuildErrorKind::NoWalkableGeometry,
         "no walkable geometry"},
        {"only an upright triangle",
         {{}, {}, {upright}},
         {},
         NavBuildErrorKind::NoWalkableGeometry,
         "no walkable geometry"},
        {"ground fully covered",
         {{groundSlab(5, 5)}, {{{0, 1, 0}, {6, 1, 6}}}, {}},
         {},
         NavBuildErrorKind::NoWalkableGeometry,
         "no walkable area"},
        {"negative half extents",
         {{{{0, 0, 0}, {1, -1, 1}}}, {}, {}},
         {},
         NavBuildErrorKind::InvalidInput,
         "walkableBoxes[0].halfExtents"},
        {"zero rotation",
         {{groundSlab(5, 5)}, {{{0, 0, 0}, {1, 1, 1}, glm::quat(0, 0, 0, 0)}}, {}},
         {},
         NavBuildErrorKind::InvalidInput,
         "obstacleBoxes[0].rotation"},
        {"index out of range",
         {{}, {}, {badIndex}},
         {},
         NavBuildErrorKind::InvalidInput,
         "walkableMeshes[0].indices[2] = 7"},
        {"zero radius",
         {{groundSlab(5, 5)}, {}, {}},
         withSettings([](auto& s) { s.agentRadius = 0; }),
         NavBuildErrorKind::InvalidInput,
         "agentRadius"},
        {"flat slope limit",
         {{groundSlab(5, 5)}, {}, {}},
         withSettings([](auto& s) { s.agentMaxSlopeDegrees = 95; }),
         NavBuildErrorKind::InvalidInput,
         "agentMaxSlopeDegrees"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavMeshBuildResult built = NavMesh::build(c.input, c.settings);
        EXPECT_FALSE(built.ok());
        EXPECT_EQ(built.errorKind, c.kind);
        EXPECT_NE(built.error.find(c.mentions), std::string::npos) << built.error;
    }
}

TEST(NavMeshQuery, PathFromOrToNowhereIsInvalid) {
    const NavMeshBuildResult built = NavMesh::build(test::walledLevel());
    ASSERT_TRUE(built.ok()) << built.error;
    // Invalid means an end has no mesh near it: x = 100 is 80 past the slab. Two ends on separate
    // pieces of mesh give Partial instead.
    EXPECT_EQ(built.mesh->findPath({-5, 0, 0}, {100, 0, 0}).status, NavPathStatus::Invalid);
    EXPECT_EQ(built.mesh->findPath({-5, 50, 0}, {5, 0, 0}).status, NavPathStatus::Invalid);
    EXPECT_TRUE(built.mesh->findPath({-5, 50, 0}, {5, 0, 0}).corners.empty());
}

}  // namespace
}  // namespace wg
