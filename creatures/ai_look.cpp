/*
 * Each physics tick either turns the object towards its target or, while there is none, searches
 * the tags for one. A target found by the search is first faced on the next tick.
 */
#include "creatures/ai_look.h"

#include <glm/geometric.hpp>

#include "creatures/steering.h"
#include "engine/core/world.h"

namespace wg {

void AILook::onPhysicsTick() {
    if (target) {
        steering::faceTowards(object(), target->position(), world()->time().deltaTime());
        return;
    }
    search();
}

void AILook::search() {
    const glm::vec3 own = object().position();
    for (const std::string& tag : TargetTag) {
        const std::vector<SceneObject*> tagged = world()->findAllWithTag(tag);
        if (tagged.empty()) continue;
        float best = 2147483648.0f;
        for (SceneObject* candidate : tagged) {
            if (candidate == &object()) continue;
            const float d = glm::distance(candidate->position(), own);
            // The strict comparison keeps the earlier of two equally near objects: distances 7, 4,
            // 4 choose the second.
            if (d < best) {
                target = candidate;
                timeAIattack = static_cast<float>(world()->time().time());
                best = d;
            }
        }
    }
}

}  // namespace wg
