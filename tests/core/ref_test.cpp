// References read empty once their target is gone; copies keep references inside the copy.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace wg {
namespace {

// Checks weak references, object copies and reparenting, each test in a World of its own. A Ref
// reads as true while its target exists and as false once it is gone, whether destroy removed it
// at the end of the frame or destroyImmediate did so at once. Singleton holds a static Ref that
// outlives the worlds, while Linker carries the fields a copy must take along or redirect.
struct Singleton : ScriptComponent {
    static inline Ref<Singleton> instance;
    void onCreate() override {
        if (instance) {
            world()->destroyImmediate(&object());
            // Leaving here keeps instance on the first script; going on would point it at the
            // script whose object was just destroyed.
            return;
        }
        instance = this;
    }
};

struct Linker : ScriptComponent {
    Ref<SceneObject> target;
    Ref<Linker> peer;
    int number = 0;
    static void describe(Describe<Linker>& d) {
        d.field("target", &Linker::target);
        d.field("peer", &Linker::peer);
        d.field("number", &Linker::number);
    }
};

TEST(Ref, ReadsEmptyAfterDestructionAtEndOfFrame) {
    World world;
    SceneObject* obj = world.createObject("A");
    Ref<SceneObject> ref(obj);
    world.destroy(obj);
    EXPECT_TRUE(ref);  // destruction takes effect at the end of the frame
    world.frame(1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST(Ref, SecondSingletonDestroysItselfAndStaticInstanceLapsesWithItsObject) {
    World world;
    // The static Ref is shared by all worlds, so it is cleared before the first script's onCreate
    // tests it.
    Singleton::instance = nullptr;
    SceneObject* first = world.createObject("First");
    first->add<Singleton>();
    SceneObject* second = world.createObject("Second");
    Ref<SceneObject> secondRef(second);
    second->add<Singleton>();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Singleton::instance->object().name(), "First");
    world.destroyImmediate(first);
    EXPECT_FALSE(Singleton::instance);
    world.frame(1.0 / 60);
}

TEST(Instantiate, CopiesComponentsChildrenAndRemapsInternalReferences) {
    TypeRegistry::global().add<Linker>("TestLinker");
    World world;
    SceneObject* outside = world.createObject("Outside");
    SceneObject* tmpl = world.createObject("Template");
    SceneObject* child = world.createObject("Child", tmpl);
    auto* a = tmpl->add<Linker>();
    auto* b = child->add<Linker>();
    a->target = child;
    a->peer = b;
    a->number = 7;
    // This object is not below tmpl, so the copy must keep pointing at the original, while a's two
    // references move to the copied child.
    b->target = outside;
    tmpl->setActive(false);

    SceneObject* copy = world.instantiate(*tmpl);
    EXPECT_FALSE(copy->activeSelf());
    auto* ca = copy->get<Linker>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->number, 7);
    EXPECT_EQ(ca->target.get(), copy->child(0));
    EXPECT_EQ(ca->peer.get(), copy->child(0)->get<Linker>());
    EXPECT_EQ(copy->child(0)->get<Linker>()->target.get(), outside);
}

TEST(Hierarchy, ReparentKeepsWorldPose) {
    World world;
    SceneObject* a = world.createObject("A");
    a->setPosition({10, 0, 0});
    a->setEulerAngles({0, 90, 0});
    SceneObject* b = world.createObject("B");
    b->setPosition({10, 0, 5});
    // Were b's local values kept, a would turn them by 90 degrees and shift them 10 along x;
    // staying at (10, 0, 5) takes new ones.
    b->setParent(a);
    EXPECT_NEAR(b->position().z, 5.0f, 1e-4);
    EXPECT_NEAR(b->position().x, 10.0f, 1e-4);
    EXPECT_EQ(world.findPath("/A/B"), b);
    b->setParent(nullptr, false);
    EXPECT_EQ(world.findPath("/B"), b);
}

}  // namespace
}  // namespace wg
