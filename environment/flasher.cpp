/*
 * One wave value per tick drives all the parts, so they pulse in step. The parts are looked up
 * again each tick, so one added later joins in.
 */
#include "environment/flasher.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_group.h"

namespace wg {

namespace {
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 0.92157f, 0.01569f, 1.0f};
}  // namespace

void flasher::onTick() {
    // At speed 1, both 0.5 and 1.5 seconds give p = 0.5, halfway between the colours and a group
    // alpha of 0.7.
    float p = pingPong(world()->time().time() * speed);
    SceneObject& obj = object();
    if (auto* sprite = obj.get<Image>()) sprite->color = glm::mix(col1, col2, p);
    if (auto* mesh = obj.get<MeshRenderer>()) mesh->material.color = glm::mix(kRed, kYellow, p);
    if (auto* light = obj.get<Light>()) light->color = glm::mix(kRed, kYellow, p);
    if (auto* group = obj.get<UiGroup>()) group->alpha = 0.4f + 0.6f * p;
}

}  // namespace wg
