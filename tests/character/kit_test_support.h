#pragma once
// A world with physics and input for the kit's tests, and a hook that records what it is told.
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "platform/character/character_hooks.h"
#include "platform/character/health.h"
#include "tests/physics/glue_test_support.h"

namespace wg::kit_test {

class KitWorld : public physics_test::GlueWorld {
  public:
    KitWorld() : input(world.provide(std::make_shared<Input>())) {
        world.addPhaseHandler(FramePhase::Input, [this] { input.beginFrame(); });
    }
    ~KitWorld() {
        setDeathHook({});
        setFootstepHook({});
    }
    // A target with a health and a solid capsule (seen by triggers through its kinematic body).
    Health* dummy(const std::string& name, glm::vec3 position, int layer = 0) {
        SceneObject* o = world.createObject(name);
        o->setPosition(position);
        o->setLayer(layer);
        auto* capsule = o->add<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->rebuild();
        o->add<RigidBody>()->isKinematic = true;
        return o->add<Health>();
    }

    Input& input;
};

}  // namespace wg::kit_test
