#pragma once
// Small steps the creatures share: the gradual face-the-target turn, the two soldier postures and
// finding a direct child by name, the one-second clip fade.
#include <string>
#include <string_view>

#include "engine/anim/clip_player.h"
#include "engine/core/scene_object.h"

namespace wg::steering {

// Turns `self` a step towards looking at `point` (the vertical part included, world up): the
// interpolation from the current rotation with factor 3 x dt, clamped to 1.
void faceTowards(SceneObject& self, glm::vec3 point, float dt);

SceneObject* directChild(const SceneObject& parent, std::string_view name);

// Aim posture: the hips under the aiming pivot. Run posture: the hips back under the pivot's parent.
void takeAimPosture(SceneObject* hips, SceneObject* aim);
void takeRunPosture(SceneObject* hips, SceneObject* aim);

// Cross-fades over 1 second; an empty clip name or a missing player does nothing.
void fadeToClip(ClipPlayer* player, const std::string& clip);

}  // namespace wg::steering
