#pragma once
// MovementController: sways its object about its starting world position along one sine wave shared
// by the chosen axes. It owns the object's position: anything else that moves it is overwritten.
// Levels hold many of them side by side, so they tick as a run: the sines of a run at once.
#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/core/slab_pool.h"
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

    static void* operator new(size_t size) { return SlabPool::of<MovementController>().allocate(size); }
    static void operator delete(void* p, size_t size) { SlabPool::of<MovementController>().release(p, size); }

    void onCreate() override;
    void onTick() override;
    using TicksAsRun = MovementController;
    static void tickRun(ScriptComponent* const* scripts, size_t count);

  private:
    float advancePhase(float deltaTime) { return counter += deltaTime * speed; }
    void place(float wave) {
        const glm::vec3 sway{moveX ? amplitude.x * wave : 0.0f, moveY ? amplitude.y * wave : 0.0f,
                             moveZ ? amplitude.z * wave : 0.0f};
        tr->setPosition(initialOffsets + sway);
    }

    SceneObject* tr = nullptr;
    float counter = 0.0f;
    glm::vec3 initialOffsets{0.0f};
};

}  // namespace wg
