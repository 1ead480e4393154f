// The world remembers what findWithTag and findAllWithTag found until the scene changes; every kind
// of change must give the answers a fresh walk of the tree would give.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/world.h"

namespace wg {
namespace {

// Two tagged objects, "First" before "Second" in the tree; the query is made (and remembered)
// before each change.
struct TaggedScene {
    // Declared before the two pointers, because their initializers create objects in it and
    // members are initialized in declaration order.
    World world;
    SceneObject* first = world.createObject("First");
    SceneObject* second = world.createObject("Second");
    TaggedScene() {
        first->setTag("Target");
        second->setTag("Target");
    }
    // Gives a name instead of a pointer, so a case can state its expected answer as text, with
    // "none" for a null result.
    std::string found() {
        SceneObject* o = world.findWithTag("Target");
        return o ? o->name() : "none";
    }
    // Joins the names with single spaces in the order the world returns them, so the order is
    // checked as well. No match gives an empty string.
    std::string foundAll() {
        std::string names;
        for (SceneObject* o : world.findAllWithTag("Target")) names += (names.empty() ? "" : " ") + o->name();
        return names;
    }
};

TEST(FindWithTag, EveryChangeOfTheSceneIsSeen) {
    struct Case {
        const char* name;
        std::function<void(TaggedScene&)> change;
        const char* found;
        const char* foundAll;
    };
    const Case cases[] = {
        {"nothing changed", [](TaggedScene&) {}, "First", "First Second"},
        {"first retagged", [](TaggedScene& s) { s.first->setTag("Other"); }, "Second", "Second"},
        {"first hidden", [](TaggedScene& s) { s.first->setActive(false); }, "Second", "Second"},
        {"first's parent hidden",
         [](TaggedScene& s) {
             // First keeps its own active flag here and is hidden only through its new parent, so
             // a remembered answer must also give way to a change higher up.
             SceneObject* holder = s.world.createObject("Holder");
             s.first->setParent(holder);
             holder->setActive(false);
         },
         "Second", "Second"},
        {"first destroyed now", [](TaggedScene& s) { s.world.destroyImmediate(s.first); }, "Second",
         "Second"},
        {"first destroyed at the frame's end",
         [](TaggedScene& s) {
             // This destroy waits for the end of a frame, so one has to run before the answer can
             // differ.
             s.world.destroy(s.first);
             s.world.frame(1.0 / 60);
         },
         "Second", "Second"},
        {"both untagged",
         [](TaggedScene& s) {
             s.first->setTag("Other");
             s.second->setTag("Other");
         },
         "none", ""},
        {"an earlier object tagged",
         [](TaggedScene& s) {
             // With First untagged, both queries are asked again so that "Second" is what is
             // remembered. Tagging First must then bring back an object that comes earlier in the
             // tree.
             s.first->setTag("Other");
             s.found();  // "Second" remembered
             s.foundAll();
             s.first->setTag("Target");
         },
         "First", "First Second"},
        {"a tagged child added under the first",
         [](TaggedScene& s) {
             s.first->setTag("Other");
             // Child is created last but sits under First, so a walk of the tree meets it before
             // Second.
             SceneObject* child = s.world.createObject("Child", s.first);
             child->setTag("Target");
         },
         "Child", "Child Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaggedScene scene;
        // These two checks also make the world remember its answers. Without them the change would
        // come before any query, and a stale answer could not show up.
        ASSERT_EQ(scene.found(), "First");
        ASSERT_EQ(scene.foundAll(), "First Second");
        c.change(scene);
        EXPECT_EQ(scene.found(), c.found);
        EXPECT_EQ(scene.foundAll(), c.foundAll);
    }
}

}  // namespace
}  // namespace wg
