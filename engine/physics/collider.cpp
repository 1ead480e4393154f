/*
 * Ties colliders to the world's Physics: going active attaches them, going inactive detaches them,
 * and changed fields or listeners are passed on only while registered. Trigger events go out to a
 * listener list that stays fixed during a notification, with newcomers parked in a second list
 * until the outermost one ends. The box, sphere and capsule turn their fields into a scaled shape
 * and fill sizes left at zero from given bounds.
 */
#include "engine/physics/collider.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace wg {

namespace {

Physics* physicsOf(const Component& c) {
    World* w = c.world();
    return w ? w->service<Physics>() : nullptr;
}

float largest(glm::vec3 v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

RigidBody* Collider::attachedRigidBody() const {
    RigidBody* rb = object().get<RigidBody>();
    return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

void Collider::rebuild() {
    if (Physics* p = physicsOf(*this); p && registered()) p->rebuild(*this);
}

void Collider::addTriggerListener(Component& owner, TriggerListener listener, PartnerLayers partnerLayers) {
    Listener added{Ref<Component>(&owner), std::move(listener), std::move(partnerLayers)};
    if (notifying_ > 0)
        addedWhileNotifying_.push_back(std::move(added));  // heard from the next event on
    else
        listeners_.push_back(std::move(added));
    if (Physics* p = physicsOf(*this); p && registered()) p->listenersChanged(*this);
}

uint32_t Collider::listenedLayers() const {
    uint32_t layers = 0;
    for (const Listener& l : listeners_)
        if (l.owner) layers |= l.mask();
    for (const Listener& l : addedWhileNotifying_)
        if (l.owner) layers |= l.mask();
    return layers;
}

// Walks the list in place: it neither grows (see addTriggerListener) nor shrinks while a
// notification runs, also when a listener's reaction notifies this collider again.
void Collider::notifyTriggerListeners(TriggerPhase phase, Collider& other) {
    if (listeners_.empty()) return;
    // Only the outermost call drops listeners with a dead owner; erasing in a nested call would
    // invalidate the iterators of the loop still running outside.
    if (notifying_ == 0) std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    Ref<Collider> self(this), partner(&other);
    ++notifying_;
    // The layer its body has (see Physics), so that a call goes out exactly when the pair is made.
    const int partnerLayer = std::clamp(other.object().layer(), 0, kLayerCount - 1);
    // Without a layer function a listener hears every partner; otherwise its mask needs the
    // partner's bit, so a mask of 4 passes layer 2 alone.
    for (const Listener& l : listeners_)
        if (l.owner && self && partner && (!l.layers || ((l.mask() >> partnerLayer) & 1u)))
            l.call(phase, other);
    if (--notifying_ == 0 && !addedWhileNotifying_.empty()) {
        for (Listener& l : addedWhileNotifying_) listeners_.push_back(std::move(l));
        addedWhileNotifying_.clear();
    }
}

void Collider::activated() {
    if (Physics* p = physicsOf(*this)) p->attach(*this);
}

void Collider::deactivated() {
    if (Physics* p = physicsOf(*this)) p->detach(*this);
}

ShapeDesc BoxCollider::shapeAt(glm::vec3 scale) const {
    // The absolute value keeps half extents from going negative under a mirroring scale: size 2 at
    // scale -3 gives 3.
    return ShapeDesc::box(glm::abs(size * scale) * 0.5f, center * scale);
}

void BoxCollider::fitTo(const LocalBounds& bounds) {
    if (size != glm::vec3(0.0f)) return;
    size = bounds.size;
    if (center == glm::vec3(0.0f)) center = bounds.centre;
}

ShapeDesc SphereCollider::shapeAt(glm::vec3 scale) const {
    return ShapeDesc::sphere(radius * largest(scale), center * scale);
}

void SphereCollider::fitTo(const LocalBounds& bounds) {
    if (radius != 0.0f) return;
    radius = largest(bounds.size) * 0.5f;
    if (center == glm::vec3(0.0f)) center = bounds.centre;
}

ShapeDesc CapsuleCollider::shapeAt(glm::vec3 scale) const {
    const float r = radius * std::max(scale.x, scale.z);
    // The height cannot fall below the two caps: radius 0.5 and height 2 at scale (3, 1, 1) give r
    // 1.5 and height 3.
    return ShapeDesc::capsule(r, std::max(height * scale.y, 2 * r), center * scale);
}

void CapsuleCollider::fitTo(const LocalBounds& bounds) {
    if (radius == 0.0f) radius = std::max(bounds.size.x, bounds.size.z) * 0.5f;
    // Uses the radius settled on the line above, so this order matters.
    if (height == 0.0f) height = std::max(bounds.size.y, 2 * radius);
    if (center == glm::vec3(0.0f)) center = bounds.centre;
}

}  // namespace wg
