#pragma once
// MovementController: sways its object about its starting world position along one sine wave shared
// by the chosen axes. It owns the object's position: anything else that moves it is overwritten.
// Levels hold many of them side by side, so they tick as a run: the sines of a run at once.
// The axes and the amplitude are set through the scene file, the inspector or the setters, never
// directly: a sway's reach along each axis (its amplitude, or 0 on an axis it leaves still) is
// worked out when they change, not at every tick.
#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/core/slab_pool.h"
#include "engine/reflect/describe.h"

namespace wg {

class MovementController : public ScriptComponent {
  public:
    float speed = 1.2f;  // phase advance per second

    void setMoves(bool x, bool y, bool z) {
        moveX = x;
        moveY = y;
        moveZ = z;
        fieldsWritten();
    }
    void setAmplitude(const glm::vec3& a) {
        amplitude = a;
        fieldsWritten();
    }
    void fieldsWritten() {  // called by the reflection after it writes a field
        reach = {moveX ? amplitude.x : 0.0f, moveY ? amplitude.y : 0.0f, moveZ ? amplitude.z : 0.0f};
    }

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
    void place(float wave) { tr->setPosition(initialOffsets + reach * wave); }

    bool moveX = false;
    bool moveY = false;
    bool moveZ = false;
    glm::vec3 amplitude{1.0f, 1.0f, 1.0f};
    glm::vec3 reach{0.0f};  // amplitude on the axes that move, 0 on the others
    SceneObject* tr = nullptr;
    float counter = 0.0f;
    glm::vec3 initialOffsets{0.0f};
};

}  // namespace wg
