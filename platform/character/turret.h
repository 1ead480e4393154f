#pragma once
// Turret: guards the sphere trigger on its object. A collider of its target layers entering the
// sphere switches the turret on (it hears the sphere even while disabled); while enabled it turns
// towards the first collider inside and fires a shot every 1 / fireRate seconds at it. Shots fly at
// projectileSpeed, stop at the first solid collider on their way and damage the Health of that
// collider's object or its parents; they go no further than `range`. Switching the turret or its
// sphere collider off from outside is how soldiers hold their fire; with the sphere off, nobody is
// inside. A `projectile` template, when set, is copied to show each shot in flight. The turret of a
// dead character (the nearest Health on its object or above it) fires no more.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/reflect/describe.h"

namespace wg {

class Health;
class SphereCollider;

class Turret : public ScriptComponent {
  public:
    int targetLayers = -1;  // bit mask of layers; -1 is every layer
    float fireRate = 2.0f;  // shots per second
    float damage = 10.0f;
    float projectileSpeed = 40.0f;
    float range = 60.0f;
    float turnSpeed = 180.0f;  // degrees per second
    Ref<SceneObject> muzzle;   // where shots leave; the turret's own object when empty
    Ref<SceneObject> projectile;
    std::string shotSound = "gunshot";  // heard where each shot leaves ("arrow" for a bow)

    static void describe(Describe<Turret>& d) {
        d.field("targetLayers", &Turret::targetLayers);
        d.field("fireRate", &Turret::fireRate);
        d.field("damage", &Turret::damage);
        d.field("projectileSpeed", &Turret::projectileSpeed);
        d.field("range", &Turret::range);
        d.field("turnSpeed", &Turret::turnSpeed);
        d.field("muzzle", &Turret::muzzle);
        d.field("projectile", &Turret::projectile);
        d.field("shotSound", &Turret::shotSound);
        d.method("Fire", &Turret::Fire);
    }

    SphereCollider* sphere() const;
    Collider* target() const;
    size_t shotsInFlight() const { return shots_.size(); }

    // One shot at the current target, whatever the rate; nothing without a target.
    void Fire();

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onPhysicsTick() override;

  private:
    struct Shot {
        glm::vec3 position{0.0f};
        glm::vec3 direction{0.0f};
        float travelled = 0.0f;
        Ref<SceneObject> visual;
        glm::vec3 origin{0.0f};
        int trace = 0;  // its trace in the world's CombatFeedback
    };

    void listen();
    void heard(TriggerPhase phase, Collider& other);
    bool isTargetLayer(int layer) const;
    bool bearerIsDead() const;
    bool isOwn(const SceneObject& o) const;
    void turnTowards(glm::vec3 point, float dt);
    bool advance(Shot& shot, float dt);  // false once the shot is spent
    void dropShots();

    std::vector<Ref<Collider>> inside_;
    std::vector<Shot> shots_;
    Ref<Collider> listened_;
    mutable Ref<Health> bearer_;  // the Health bearerIsDead() last found
    float cooldown_ = 0.0f;
};

}  // namespace wg
