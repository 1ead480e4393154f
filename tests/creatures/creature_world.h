#pragma once
// A world with physics and navigation on open ground, for the creature scripts' tests.
#include <string>

#include "engine/anim/anim_params.h"
#include "engine/anim/clip_player.h"
#include "tests/nav/nav_world.h"

namespace wg::creatures_test {

struct CreatureWorld : nav_test::NavWorld {
    CreatureWorld() { ground(80); }

    SceneObject* object(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent);
        o->setPosition(position);
        return o;
    }
    ClipPlayer* clips(SceneObject* o) {
        auto* c = o->add<ClipPlayer>();
        c->playAutomatically = false;
        return c;
    }
    AnimParams* params(SceneObject* o, std::initializer_list<const char*> names) {
        auto* a = o->add<AnimParams>();
        for (const char* n : names) a->declareBool(n);
        return a;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
    // Builds the mesh once the scene is set up, as a scene load would.
    void start() {
        navigation.rebuild("Test");
        world.frame(kFrame);
    }
};

}  // namespace wg::creatures_test
