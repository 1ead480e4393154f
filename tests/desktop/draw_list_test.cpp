#include "app/desktop/view/draw_list.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace wg {
namespace {

TEST(DrawList, TakesEnabledRenderersOnActiveObjectsWithUprightNormals) {
    World world;
    SceneObject* parent = world.createObject("Parent");
    parent->setLocalPosition({10, 0, 0});
    SceneObject* wide = world.createObject("Wide", parent);
    wide->setLocalScale({4, 1, 1});
    wide->add<MeshRenderer>()->primitive = Primitive::Sphere;
    world.createObject("Hidden")->add<MeshRenderer>()->object().setActive(false);
    world.createObject("Off")->add<MeshRenderer>()->setEnabled(false);

    std::vector<DrawItem> items(5);
    collectDrawItems(world, items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].primitive, Primitive::Sphere);
    EXPECT_EQ(glm::vec3(items[0].model[3]), glm::vec3(10, 0, 0)) << "world position through the parent";
    // A sphere squashed along x: its normal at (1,1,0)/sqrt2 in mesh space leans towards y in the world.
    glm::vec3 n = glm::normalize(items[0].normalMatrix * glm::vec3(1, 1, 0));
    EXPECT_GT(n.y, n.x);
}

}  // namespace
}  // namespace wg
