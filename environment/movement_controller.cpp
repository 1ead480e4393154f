#include "environment/movement_controller.h"

#include <cmath>

#include "engine/core/world.h"

namespace wg {

void MovementController::onCreate() {
    tr = &object();
    initialOffsets = tr->position();
    counter = 0.0f;
}

void MovementController::onTick() {
    counter += world()->time().deltaTime() * speed;
    float wave = std::sin(counter);
    glm::vec3 sway{moveX ? amplitude.x * wave : 0.0f, moveY ? amplitude.y * wave : 0.0f,
                   moveZ ? amplitude.z * wave : 0.0f};
    tr->setPosition(initialOffsets + sway);
}

}  // namespace wg
