/*
 * Passes the velocity, impulse and activation calls of a component on to the Physics service of
 * its world. The body is looked up by primaryKey on each call and not kept, so a rebuilt body is
 * picked up by itself. Without a service, getters give zero and setters do nothing.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/world.h"
#include "engine/physics/physics.h"

namespace wg {

namespace {

Physics* physicsOf(const Component& c) {
    World* w = c.world();
    return w ? w->service<Physics>() : nullptr;
}

}  // namespace

BodyId RigidBody::body() const {
    Physics* p = physicsOf(*this);
    // A key of 0 means that no body is assigned; the null id returned then makes the calls on the
    // physics world harmless no-ops.
    if (!p || primaryKey == 0) return {};
    if (Collider* c = p->colliderOf(primaryKey)) return c->body();
    // The fallback body has no collider; find it through the world by its key.
    return p->fallbackBody(primaryKey);
}

glm::vec3 RigidBody::velocity() const {
    Physics* p = physicsOf(*this);
    return p ? p->bodies().linearVelocity(body()) : glm::vec3(0.0f);
}

void RigidBody::setVelocity(glm::vec3 v) {
    if (Physics* p = physicsOf(*this)) p->bodies().setLinearVelocity(body(), v);
}

glm::vec3 RigidBody::angularVelocity() const {
    Physics* p = physicsOf(*this);
    return p ? p->bodies().angularVelocity(body()) : glm::vec3(0.0f);
}

void RigidBody::setAngularVelocity(glm::vec3 v) {
    if (Physics* p = physicsOf(*this)) p->bodies().setAngularVelocity(body(), v);
}

void RigidBody::addImpulse(glm::vec3 impulse) {
    if (Physics* p = physicsOf(*this)) p->bodies().applyImpulse(body(), impulse);
}

void RigidBody::activated() {
    if (Physics* p = physicsOf(*this)) p->rigidBodyChanged(*this);
}

void RigidBody::deactivated() {
    if (Physics* p = physicsOf(*this)) p->rigidBodyChanged(*this);
}

}  // namespace wg
