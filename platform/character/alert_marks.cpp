/*
 * Builds the list of marks afresh on each call by filtering the world's turrets; two qualifying
 * turrets under one Health yield two marks at the same place.
 */
#include "platform/character/alert_marks.h"

#include "engine/core/world.h"
#include "platform/character/health.h"
#include "platform/character/third_person_player.h"
#include "platform/character/turret.h"

namespace wg {

std::vector<glm::vec3> alertMarks(const World& world) {
    std::vector<glm::vec3> marks;
    for (Turret* t : world.findAllComponents<Turret>()) {
        if (!t->enabled()) continue;
        const Collider* aim = t->target();
        if (!aim || !aim->object().getInParent<ThirdPersonPlayer>()) continue;
        const Health* bearer = t->object().getInParent<Health>();
        if (bearer && bearer->isDead()) continue;
        // Without a Health above it, the turret's own position serves as the base.
        const SceneObject& body = bearer ? bearer->object() : t->object();
        marks.push_back(body.position() + glm::vec3(0, kAlertMarkHeight, 0));
    }
    return marks;
}

}  // namespace wg
