// An object remembers what get<T>() found until its components change; every change must give the
// answer a fresh walk of its components would give.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"

namespace wg {
namespace {

struct Part : ScriptComponent {
    std::string label;
};
// Not a component: found by a cross cast, at another address than the component itself.
struct Marker {
    virtual ~Marker() = default;
    std::string mark = "marker";
};
struct MarkedPart : Part, Marker {};

// An object with two parts, "A" before "B"; the queries are made (and remembered) before each change.
struct PartsScene {
    std::vector<std::unique_ptr<Component>> released;  // outlives the world, which still knows them
    World world;
    SceneObject* obj = world.createObject("Holder");
    Part* a = addPart<Part>("A");
    Part* b = addPart<Part>("B");

    template <class T>
    T* addPart(const std::string& label) {
        T* p = obj->add<T>();
        p->label = label;
        return p;
    }
    void release(Part* p) { released.push_back(obj->releaseComponent(p)); }
    std::string found() const {
        const Part* p = obj->get<const Part>();
        EXPECT_EQ(p, obj->get<Part>());
        return p ? p->label : "none";
    }
    std::string marker() const {
        const Marker* m = obj->get<Marker>();
        return m ? m->mark : "none";
    }
};

TEST(ComponentLookup, EveryChangeOfTheComponentsIsSeen) {
    struct Case {
        const char* name;
        std::function<void(PartsScene&)> change;
        const char* found;
        const char* marker;
    };
    const Case cases[] = {
        {"nothing changed", [](PartsScene&) {}, "A", "none"},
        {"first destroyed at the frame's end",
         [](PartsScene& s) {
             s.world.destroy(s.a);
             s.world.frame(1.0 / 60);
         },
         "B", "none"},
        {"first released", [](PartsScene& s) { s.release(s.a); }, "B", "none"},
        {"both released",
         [](PartsScene& s) {
             s.release(s.a);
             s.release(s.b);
         },
         "none", "none"},
        {"a marked part added after none was found",
         [](PartsScene& s) {
             s.release(s.a);
             s.release(s.b);
             s.found();
             s.addPart<MarkedPart>("M")->mark = "M's marker";
         },
         "M", "M's marker"},
        {"the holder destroyed", [](PartsScene& s) {
             s.world.destroy(s.obj);
             s.world.frame(1.0 / 60);
         },
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PartsScene s;
        ASSERT_EQ(s.found(), "A");
        ASSERT_EQ(s.marker(), "none");
        c.change(s);
        if (!c.found) continue;  // the holder is gone with its answers
        EXPECT_EQ(s.found(), c.found);
        EXPECT_EQ(s.marker(), c.marker);
        EXPECT_EQ(s.found(), c.found) << "asked a second time";
    }
}

// What get<T>() hands back for a type reached by a cross cast is the same pointer dynamic_cast
// gives, asked once or many times.
TEST(ComponentLookup, ACrossCastAnswerIsTheAdjustedPointer) {
    World world;
    SceneObject* obj = world.createObject("Holder");
    obj->add<Part>();
    auto* marked = obj->add<MarkedPart>();
    Marker* expected = marked;
    ASSERT_NE(static_cast<void*>(expected), static_cast<void*>(marked));
    EXPECT_EQ(obj->get<Marker>(), expected);
    EXPECT_EQ(obj->get<Marker>(), expected);
    EXPECT_EQ(obj->get<MarkedPart>(), marked);
    EXPECT_NE(obj->get<Part>(), marked) << "the plain part comes first";
}

}  // namespace
}  // namespace wg
