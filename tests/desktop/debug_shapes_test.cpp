// The inspector's debug shapes: each switch draws its own shapes, where the physics and the
// navigation have them, and nothing of what is switched off or inactive.
#ifdef WG_HAVE_DESKTOP
#include <gtest/gtest.h>

#include <functional>

#include "app/desktop/window/debug_shape_pass.h"
#include "engine/physics/collider.h"
#include "tests/nav/nav_world.h"

namespace wg {
namespace {

// Every test starts from one scene: a trigger sphere, an agent with a path under way, a ground,
// and a box that must not be drawn. The world, the navigation and the building helpers come from
// the NavWorld base.
struct DebugShapes : ::testing::Test, nav_test::NavWorld {
    void SetUp() override {
        ground(20);
        SceneObject* volume = world.createObject("Volume");
        volume->setPosition({3, 1, 0});
        auto* sphere = volume->add<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 2;
        sphere->rebuild();
        hidden = box("Hidden", {0, 5, 0}, {1, 1, 1});
        // At height 5 the box lies outside the bounds allowed for colliders, so drawing it by
        // mistake would fail the place check as well as the edge count.
        hidden->setActive(false);
        wolf = agent("Wolf", {-5, 0, -5});
        // The mesh is built before the agent gets a destination, since his path runs over it. A
        // fatal failure here keeps the test body from running.
        ASSERT_TRUE(navigation.rebuild("Test"));
        ASSERT_TRUE(wolf->setDestination({6, 0, 6}));
    }
    std::vector<DebugLine> lines(DebugShapeToggles t) {
        std::vector<DebugLine> out;
        collectDebugLines(world, t, out);
        return out;
    }
    SceneObject* hidden = nullptr;
    NavAgent* wolf = nullptr;
};

TEST_F(DebugShapes, EachSwitchDrawsItsOwnShapesWhereTheyAre) {
    struct Case {
        const char* what;
        DebugShapeToggles toggles;
        glm::vec4 colour;
        // Whether a point of a line lies where that shape is.
        std::function<bool(glm::vec3)> where;
    };
    // Each case sets one switch and leaves the others at their defaults, so a line of another
    // colour or place shows that a switch draws more than its own shapes.
    const std::vector<Case> cases = {
        {"colliders: the ground's box, not the hidden one", {.colliders = true}, debug_colour::kCollider,
         [](glm::vec3 p) { return std::abs(p.x) <= 10.01f && p.y >= -1.01f && p.y <= 0.01f && std::abs(p.z) <= 10.01f; }},
        {"trigger volumes: the sphere", {.triggers = true}, debug_colour::kTrigger,
         [](glm::vec3 p) { return std::abs(glm::distance(p, glm::vec3(3, 1, 0)) - 2.0f) < 1e-3f; }},
        {"the navigation mesh: just above the ground", {.navMesh = true}, debug_colour::kNavMesh,
         [](glm::vec3 p) { return p.y > 0.0f && p.y < 0.6f && std::abs(p.x) <= 10.01f; }},
        {"agents' paths: from the wolf to where he goes", {.agentPaths = true}, debug_colour::kPath,
         [](glm::vec3 p) { return p.x >= -5.5f && p.x <= 6.5f && p.z >= -5.5f && p.z <= 6.5f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<DebugLine> drawn = lines(c.toggles);
        // Without this an empty result would pass, as the loop below would check nothing.
        ASSERT_FALSE(drawn.empty());
        for (const DebugLine& l : drawn) {
            EXPECT_EQ(l.colour, c.colour);
            EXPECT_TRUE(c.where(l.from) && c.where(l.to))
                << l.from.x << " " << l.from.y << " " << l.from.z << " -> " << l.to.x << " " << l.to.y << " " << l.to.z;
        }
    }
    // A drawn hidden box would make this 24.
    EXPECT_EQ(lines({.colliders = true}).size(), 12u) << "one box, twelve edges";
    EXPECT_TRUE(lines({}).empty());
}

TEST_F(DebugShapes, APathEndsAtTheAgentsDestination) {
    std::vector<DebugLine> path = lines({.agentPaths = true});
    // One path segment and the two lines of the cross are the least that makes the index below
    // valid.
    ASSERT_GE(path.size(), 3u);
    // The path's last segment comes before the cross drawn at its end.
    const DebugLine& last = path[path.size() - 3];
    // The destination takes the line's own height, so only the distance across the ground counts.
    EXPECT_LT(glm::distance(last.to, glm::vec3(6, last.to.y, 6)), 0.5f);
    EXPECT_LT(glm::distance(path.front().from, wolf->object().position()), 0.5f);
    wolf->object().setActive(false);
    EXPECT_TRUE(lines({.agentPaths = true}).empty());
}

}  // namespace
}  // namespace wg
#endif
