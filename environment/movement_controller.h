#pragma once
// MovementController: sways its object about its starting world position along one sine wave shared
// by the chosen axes. It owns the object's position: anything else that moves it is overwritten.
#include <glm/glm.hpp>

#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class MovementController : public ScriptComponent {
  public:
    bool moveX = false;
    bool moveY = false;
    bool moveZ = false;
    float speed = 1.2f;  // phase advance per second
    glm::vec3 amplitude{1.0f, 1.0f, 1.0f};

    static void describe(Describe<MovementController>& d) {
        d.field("moveX", &MovementController::moveX);
        d.field("moveY", &MovementController::moveY);
        d.field("moveZ", &MovementController::moveZ);
        d.field("speed", &MovementController::speed);
        d.field("amplitude", &MovementController::amplitude);
    }

    void onCreate() override;
    void onTick() override;

  private:
    SceneObject* tr = nullptr;
    float counter = 0.0f;
    glm::vec3 initialOffsets{0.0f};
};

}  // namespace wg
