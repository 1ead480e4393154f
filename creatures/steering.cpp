/*
 * Stateless helpers for creature scripts; those taking pointers accept null, so callers can pass
 * on whatever they found.
 */
#include "creatures/steering.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace wg::steering {

void faceTowards(SceneObject& self, glm::vec3 point, float dt) {
    const glm::vec3 to = point - self.position();
    if (glm::length(to) < 1e-6f) return;
    const glm::vec3 dir = glm::normalize(to);
    if (glm::length(glm::cross(dir, glm::vec3(0, 1, 0))) < 1e-6f) return;  // straight up or down: no heading
    // Our forward is +Z; quatLookAt looks down -Z.
    const glm::quat look = glm::quatLookAt(-dir, glm::vec3(0, 1, 0));
    // At dt 0.02 the factor is 0.06, so a step covers 6% of the remaining turn; above a third of a
    // second the clamp prevents overshoot.
    self.setRotation(glm::slerp(self.rotation(), look, std::clamp(3.0f * dt, 0.0f, 1.0f)));
}

SceneObject* directChild(const SceneObject& parent, std::string_view name) {
    // Grandchildren are not searched, and the first of several equal names wins.
    for (auto& child : parent.children())
        if (child->name() == name) return child.get();
    return nullptr;
}

void takeAimPosture(SceneObject* hips, SceneObject* aim) {
    if (hips && aim && hips->parent() != aim) hips->setParent(aim);
}

void takeRunPosture(SceneObject* hips, SceneObject* aim) {
    // A pivot without a parent has nowhere to return the hips to, so they stay put.
    if (!hips || !aim || !aim->parent()) return;
    if (hips->parent() != aim->parent()) hips->setParent(aim->parent());
}

void fadeToClip(ClipPlayer* player, const std::string& clip) {
    if (player && !clip.empty()) player->crossFade(clip, 1.0f);
}

}  // namespace wg::steering
