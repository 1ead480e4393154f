#pragma once
// Collider: the base of the box, sphere and capsule colliders and of the character mover. Its body
// lives in the world's Physics while the collider is active and enabled; layer and tag come from the
// object. A collider deactivated, disabled or destroyed while inside a trigger produces the exit at
// once, while both colliders still exist.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_events.h"
#include "engine/physics/physics_types.h"
#include "engine/reflect/describe.h"

namespace wg {

class Physics;
class RigidBody;

// The object's own extent for fitting a collider whose size was left unset.
struct LocalBounds {
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};
};

class Collider : public Component {
  public:
    bool isTrigger = false;
    glm::vec3 center{0.0f};  // offset from the object, in its local frame

    template <class T>
    static void describe(Describe<T>& d) {
        d.field("isTrigger", &Collider::isTrigger);
        d.field("center", &Collider::center);
    }

    // The shape at the object's scale, with `center` scaled too.
    virtual ShapeDesc shapeAt(glm::vec3 scale) const = 0;
    // Fills sizes left at 0 from the object's bounds (the collider added at run time).
    virtual void fitTo(const LocalBounds& bounds) = 0;

    bool registered() const { return key_ != 0; }
    BodyId body() const { return body_; }
    RigidBody* attachedRigidBody() const;
    // Applies changed fields (isTrigger, center, sizes) to a live collider.
    void rebuild();

    // Trigger events for this collider whatever the state of the object's scripts (a disabled
    // turret still hears its volume). Dropped once `owner` is destroyed. `partnerLayers`, when
    // given, tells the layers (a bit mask) of the colliders the listener reacts to, read afresh each
    // step: the physics does not pair this collider with others for it, nor calls it for them.
    using TriggerListener = std::function<void(TriggerPhase, Collider& other)>;
    using PartnerLayers = std::function<uint32_t()>;
    void addTriggerListener(Component& owner, TriggerListener listener, PartnerLayers partnerLayers = {});
    void notifyTriggerListeners(TriggerPhase phase, Collider& other);
    bool hasTriggerListeners() const { return !listeners_.empty() || !addedWhileNotifying_.empty(); }
    // The layers the listeners react to together (0 without listeners).
    uint32_t listenedLayers() const;

    // Engine side (Physics).
    uint64_t key() const { return key_; }
    void setRegistration(uint64_t key, BodyId body) {
        key_ = key;
        body_ = body;
    }

  protected:
    void activated() override;
    void deactivated() override;

  private:
    struct Listener {
        Ref<Component> owner;
        TriggerListener call;
        PartnerLayers layers;  // empty: every layer

        uint32_t mask() const { return layers ? layers() : kAllLayers; }
    };
    std::vector<Listener> listeners_;
    std::vector<Listener> addedWhileNotifying_;  // joined once the outermost notification ends
    int notifying_ = 0;
    uint64_t key_ = 0;
    BodyId body_;
};

// Sizes of 0 fit the object when the collider goes live.
class BoxCollider : public Collider {
  public:
    glm::vec3 size{0.0f};  // full size along local x, y, z

    static void describe(Describe<BoxCollider>& d) {
        Collider::describe(d);
        d.field("size", &BoxCollider::size);
    }

    ShapeDesc shapeAt(glm::vec3 scale) const override;
    void fitTo(const LocalBounds& bounds) override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.0f;

    static void describe(Describe<SphereCollider>& d) {
        Collider::describe(d);
        d.field("radius", &SphereCollider::radius);
    }

    ShapeDesc shapeAt(glm::vec3 scale) const override;
    void fitTo(const LocalBounds& bounds) override;
};

// Upright along the object's local Y.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.0f;
    float height = 0.0f;  // total, caps included

    static void describe(Describe<CapsuleCollider>& d) {
        Collider::describe(d);
        d.field("radius", &CapsuleCollider::radius);
        d.field("height", &CapsuleCollider::height);
    }

    ShapeDesc shapeAt(glm::vec3 scale) const override;
    void fitTo(const LocalBounds& bounds) override;
};

}  // namespace wg
