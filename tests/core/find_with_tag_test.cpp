// The world remembers what findWithTag found until the scene changes; every kind of change must
// give the answer a fresh walk of the tree would give.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"

namespace wg {
namespace {

// Two tagged objects, "First" before "Second" in the tree; the query is made (and remembered)
// before each change.
struct TaggedScene {
    World world;
    SceneObject* first = world.createObject("First");
    SceneObject* second = world.createObject("Second");
    TaggedScene() {
        first->setTag("Target");
        second->setTag("Target");
    }
    std::string found() {
        SceneObject* o = world.findWithTag("Target");
        return o ? o->name() : "none";
    }
};

TEST(FindWithTag, EveryChangeOfTheSceneIsSeen) {
    struct Case {
        const char* name;
        std::function<void(TaggedScene&)> change;
        const char* found;
    };
    const Case cases[] = {
        {"nothing changed", [](TaggedScene&) {}, "First"},
        {"first retagged", [](TaggedScene& s) { s.first->setTag("Other"); }, "Second"},
        {"first hidden", [](TaggedScene& s) { s.first->setActive(false); }, "Second"},
        {"first's parent hidden",
         [](TaggedScene& s) {
             SceneObject* holder = s.world.createObject("Holder");
             s.first->setParent(holder);
             holder->setActive(false);
         },
         "Second"},
        {"first destroyed now", [](TaggedScene& s) { s.world.destroyImmediate(s.first); }, "Second"},
        {"first destroyed at the frame's end",
         [](TaggedScene& s) {
             s.world.destroy(s.first);
             s.world.frame(1.0 / 60);
         },
         "Second"},
        {"both untagged", [](TaggedScene& s) {
             s.first->setTag("Other");
             s.second->setTag("Other");
         },
         "none"},
        {"an earlier object tagged",
         [](TaggedScene& s) {
             s.first->setTag("Other");
             s.found();  // "Second" remembered
             s.first->setTag("Target");
         },
         "First"},
        {"a tagged child added under the first",
         [](TaggedScene& s) {
             s.first->setTag("Other");
             SceneObject* child = s.world.createObject("Child", s.first);
             child->setTag("Target");
         },
         "Child"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaggedScene scene;
        ASSERT_EQ(scene.found(), "First");
        c.change(scene);
        EXPECT_EQ(scene.found(), c.found);
    }
}

}  // namespace
}  // namespace wg
