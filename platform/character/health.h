#pragma once
// Health: a character's current and maximum health. Damage lowers the current health (not below 0)
// and the component dies by itself when it reaches 0; InstantDeath dies at once. A death happens
// once and runs, in order: the death hook (character_hooks.h), the death listeners, then the
// activation of `activateOnDeath` (a level turns the player's death into a failure this way).
// Scripts may also write currentHealth directly; that starts no death, but the next damage does.
// A character that dies falls over (death_fall.h), unless fallOnDeath is off.
#include <functional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/reflect/describe.h"
#include "platform/character/death_fall.h"

namespace wg {

class Health : public ScriptComponent {
  public:
    float maxHealth = 100.0f;
    float currentHealth = 100.0f;
    std::vector<Ref<SceneObject>> activateOnDeath;
    bool fallOnDeath = true;

    static void describe(Describe<Health>& d) {
        d.field("maxHealth", &Health::maxHealth);
        d.field("currentHealth", &Health::currentHealth);
        d.field("activateOnDeath", &Health::activateOnDeath);
        d.field("fallOnDeath", &Health::fallOnDeath);
        d.method("Damage", &Health::Damage);
        d.method("InstantDeath", &Health::InstantDeath);
    }

    // Amounts that are not positive are ignored.
    void Damage(float amount);
    void InstantDeath();
    bool isDead() const { return dead_; }
    const DeathFall& fall() const { return fall_; }
    void onTick() override;

    // The health's own death notification; dropped once `owner` is destroyed.
    void addDeathListener(Component& owner, std::function<void(Health&)> listener);

  private:
    void die();

    struct Listener {
        Ref<Component> owner;
        std::function<void(Health&)> call;
    };
    std::vector<Listener> listeners_;
    bool dead_ = false;
    DeathFall fall_;
};

}  // namespace wg
