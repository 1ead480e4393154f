// The physics takes over only objects that moved, so each way an object can move (itself, through a
// parent, a new parent, a new scale or layer) must reach its body before the next step.
#include <gtest/gtest.h>

#include <functional>

#include "tests/physics/glue_test_support.h"

namespace wg::physics_test {
namespace {

// Moves its object once, in the physics tick of the frame it is armed for.
class MoveOnce : public ScriptComponent {
  public:
    std::function<void()> move;
    void onPhysicsTick() override {
        if (move) std::exchange(move, nullptr)();
    }
};

// A static box collider on a child of "Base", a floor-level ray along x to find it.
struct CarriedBox {
    GlueWorld glue;
    SceneObject* base = glue.world.createObject("Base");
    SceneObject* carried = glue.world.createObject("Carried", base);
    BoxCollider* box = carried->add<BoxCollider>();
    MoveOnce* mover = base->add<MoveOnce>();
    CarriedBox() {
        base->setPosition({10, 0, 0});
        box->size = glm::vec3(1.0f);
        box->rebuild();
        glue.run(0.1);
    }
    // Distance from x = 0 to the first solid surface met along +x, or -1.
    float hitDistance(uint32_t mask = kAllLayers) const {
        auto hit = glue.physics.rayCast({0, 0, 0}, {1, 0, 0}, 100, mask);
        return hit ? hit->distance : -1.0f;
    }
    // One frame with a physics step, the move made in that step's physics tick.
    void frameMoving(std::function<void()> move) {
        mover->move = std::move(move);
        glue.world.frame(0.02);
    }
};

TEST(MovedColliders, AMovedParentMovesItsChildsBodyInTheSameFrame) {
    CarriedBox scene;
    EXPECT_NEAR(scene.hitDistance(), 9.5f, 1e-3f);
    scene.frameMoving([&] { scene.base->setPosition({20, 0, 0}); });
    EXPECT_NEAR(scene.hitDistance(), 19.5f, 1e-3f);
    const Pose pose = scene.glue.physics.bodies().pose(scene.box->body());
    EXPECT_NEAR(glm::distance(pose.position, scene.carried->position()), 0.0f, 1e-4f);
}

TEST(MovedColliders, EveryKindOfChangeReachesTheBody) {
    struct Case {
        const char* name;
        std::function<void(CarriedBox&)> change;
        float distance;
    };
    const Case cases[] = {
        {"grandparent moved",
         [](CarriedBox& s) {
             SceneObject* top = s.glue.world.createObject("Top");
             s.base->setParent(top);
             s.glue.run(0.05);
             s.frameMoving([top] { top->setPosition({5, 0, 0}); });
         },
         14.5f},
        {"parent turned",
         [](CarriedBox& s) {
             s.carried->setLocalPosition({0, 0, 3});
             s.glue.run(0.05);
             s.frameMoving([&s] { s.base->setEulerAngles({0, 90, 0}); });  // +z of the base is now +x
         },
         12.5f},
        {"parent rescaled",
         [](CarriedBox& s) { s.frameMoving([&s] { s.base->setLocalScale(glm::vec3(3.0f)); }); }, 8.5f},
        {"moved to a new parent",
         [](CarriedBox& s) {
             SceneObject* near = s.glue.world.createObject("Near");
             near->setPosition({4, 0, 0});
             s.frameMoving([&s, near] { s.carried->setParent(near, false); });
         },
         3.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CarriedBox scene;
        c.change(scene);
        EXPECT_NEAR(scene.hitDistance(), c.distance, 1e-3f);
    }
}

TEST(MovedColliders, ALayerChangeAloneIsTakenOver) {
    CarriedBox scene;
    scene.frameMoving([&] { scene.carried->setLayer(4); });
    EXPECT_EQ(scene.hitDistance(1u << 0), -1.0f);
    EXPECT_NEAR(scene.hitDistance(1u << 4), 9.5f, 1e-3f);
}

// Owns a trigger listener; hears nothing itself.
class Quiet : public ScriptComponent {};

// Both for a sensor whose object's script hears every collider and for one whose listener hears
// only the visitor's layer (kept apart from the world's broadphase, with the bodies it may meet).
TEST(MovedColliders, AChildTriggerCarriedOntoABodyHearsItInThatFrame) {
    for (bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "listener of one layer" : "script that hears all");
        GlueWorld glue;
        SceneObject* visitor = glue.world.createObject("Visitor");
        visitor->setLayer(3);
        visitor->add<RigidBody>()->isKinematic = true;
        auto* body = visitor->add<BoxCollider>();
        body->size = glm::vec3(0.5f);
        body->rebuild();
        SceneObject* base = glue.world.createObject("Base");
        base->setPosition({10, 0, 0});
        SceneObject* sensor = glue.world.createObject("Sensor", base);
        auto* sphere = sensor->add<SphereCollider>();
        sphere->radius = 1.0f;
        sphere->isTrigger = true;
        sphere->rebuild();
        std::vector<std::string> events;
        if (filtered) {
            sphere->addTriggerListener(
                *sensor->add<Quiet>(),
                [&events](TriggerPhase phase, Collider& other) {
                    events.push_back((phase == TriggerPhase::Enter ? "enter " : phase == TriggerPhase::Stay ? "dwell " : "exit ") +
                                     other.object().name());
                },
                [] { return 1u << 3; });
        }
        auto* log = filtered ? nullptr : sensor->add<EventRecorder>();
        auto* mover = base->add<MoveOnce>();
        glue.run(0.1);
        ASSERT_TRUE((log ? log->events : events).empty());
        mover->move = [base] { base->setPosition({0, 0, 0}); };
        glue.world.frame(0.02);
        EXPECT_EQ(log ? log->events : events, (std::vector<std::string>{"enter Visitor", "dwell Visitor"}));
        mover->move = [base] { base->setPosition({10, 0, 0}); };
        glue.world.frame(0.02);
        EXPECT_EQ((log ? log->events : events).back(), "exit Visitor");
    }
}

}  // namespace
}  // namespace wg::physics_test
