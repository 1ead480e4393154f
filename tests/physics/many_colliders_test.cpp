// An object with many colliders: each becomes a working body, the object's extent is read once for
// all of them, and static bodies placed where moving ones stand still still meet them.
#include <gtest/gtest.h>

#include "tests/physics/glue_test_support.h"

namespace wg::physics_test {
namespace {

// Colliders left to fit the object, so that all of them have the same bounds.
SceneObject* stackedColliders(GlueWorld& glue, const std::string& name, glm::vec3 position, int count) {
    auto object = std::make_unique<SceneObject>(name);
    object->setLocalPosition(position);
    for (int i = 0; i < count; ++i) object->addComponentDetached(std::make_unique<BoxCollider>());
    return glue.world.addRoot(std::move(object));
}

TEST(ManyColliders, AnObjectGoingLiveReadsItsExtentOnceForAllItsColliders) {
    GlueWorld glue;
    int asked = 0;
    glue.physics.setBoundsProvider([&asked](const SceneObject&) {
        ++asked;
        return LocalBounds{{0, 0, 0}, {2, 2, 2}};
    });
    SceneObject* wall = stackedColliders(glue, "Wall", {0, 0, 0}, 300);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(glue.physics.liveBodyCount(), 300u);
    for (BoxCollider* c : wall->getAll<BoxCollider>()) {
        EXPECT_TRUE(c->registered());
        EXPECT_EQ(c->size, glm::vec3(2, 2, 2));
    }
    // A collider added later sees the object as it is then.
    glue.physics.setBoundsProvider([](const SceneObject&) { return LocalBounds{{0, 0, 0}, {4, 1, 4}}; });
    EXPECT_EQ(wall->add<BoxCollider>()->size, glm::vec3(4, 1, 4));
}

TEST(ManyColliders, StackedStaticCollidersStopRaysAndBodies) {
    GlueWorld glue;
    SceneObject* pile = stackedColliders(glue, "Pile", {0, 0, 0}, 500);
    auto hit = glue.physics.rayCast({-5, 0, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->object(), pile);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

    BoxCollider* crate = glue.box("Crate", {0, 3, 0}, {1, 1, 1});
    crate->object().add<RigidBody>();
    glue.run(2.0);
    EXPECT_NEAR(crate->object().position().y, 1.0f, 0.05f);  // resting on the pile's top at y 0.5
}

TEST(ManyColliders, AStaticTriggerThatAppearsAroundAStillBodyIsEntered) {
    GlueWorld glue;
    BoxCollider* walker = glue.box("Walker", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    walker->object().add<RigidBody>()->isKinematic = true;
    EventRecorder* walkerLog = walker->object().add<EventRecorder>();
    glue.run(0.5);  // long enough for the broadphase to count it as settled
    glue.box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    glue.run(0.05);
    EXPECT_EQ(walkerLog->count("enter Volume"), 1);
}

}  // namespace
}  // namespace wg::physics_test
