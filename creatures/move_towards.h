#pragma once
// MoveTowards: pushes its physics body towards the main camera every tick with an impulse of
// `force` per second of physics; only the direction to the camera counts, not its distance.
#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect/describe.h"

namespace wg {

class MoveTowards : public ScriptComponent {
  public:
    float force = 0.0f;

    static void describe(Describe<MoveTowards>& d) { d.field("force", &MoveTowards::force); }

    void onFirstTick() override;
    void onTick() override;

    glm::vec3 lastDirection() const { return forceDirection; }

  private:
    Ref<RigidBody> Rb;
    glm::vec3 forceDirection{0.0f};
};

}  // namespace wg
