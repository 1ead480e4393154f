#pragma once
// RigidBody: makes the first collider of its object a simulated body (dynamic, or kinematic when
// isKinematic); the other colliders of the object follow it. Without a collider the object falls as
// a small sphere, so a rigid body added at run time to a floating object makes it fall and land.
// After each physics step the body's pose is written back to the object.
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/describe.h"

namespace wg {

class RigidBody : public Component {
  public:
    float mass = 1.0f;
    bool useGravity = true;
    bool isKinematic = false;

    static void describe(Describe<RigidBody>& d) {
        d.field("mass", &RigidBody::mass);
        d.field("useGravity", &RigidBody::useGravity);
        d.field("isKinematic", &RigidBody::isKinematic);
    }

    // Zero and ignored while the body is not live.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 velocity);
    void addImpulse(glm::vec3 impulse);  // at the centre of mass
    BodyId body() const;

    // Engine side (Physics): the entry of the simulated body.
    uint64_t primaryKey = 0;

  protected:
    void activated() override;
    void deactivated() override;
};

}  // namespace wg
