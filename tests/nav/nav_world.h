#pragma once
// A small world with physics and navigation, and builders for ground, walls and agents.
#include <string>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace wg::nav_test {

class NavWorld {
  public:
    static constexpr double kFrame = 1.0 / 60;

    NavWorld() : physics(installPhysics(world)), navigation(installNavigation(world)) {}

    // Solid box; its top at centre.y + size.y / 2.
    SceneObject* box(const std::string& name, glm::vec3 centre, glm::vec3 size, bool walkable = false,
                     SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent);
        o->setPosition(centre);
        auto* collider = o->add<BoxCollider>();
        collider->size = size;
        collider->rebuild();  // the physics body takes the size, as a scene file's would
        if (walkable) o->add<NavWalkable>();
        return o;
    }
    // A walkable floor of side `side` whose top is at y = 0.
    SceneObject* ground(float side = 60.0f) { return box("Ground", {0, -0.5f, 0}, {side, 1, side}, true); }
    NavAgent* agent(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject* o = world.createObject(name, parent);
        o->setPosition(position);
        return o->add<NavAgent>();
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.frame(kFrame);
    }

    World world;
    Physics& physics;
    Navigation& navigation;
};

}  // namespace wg::nav_test
