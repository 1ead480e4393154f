#pragma once
// MovementController: sways its object about its starting world position along one sine wave shared
// by the chosen axes. It owns the object's position: anything else that moves it is overwritten.
// Levels hold many of them side by side, so they tick as a run, and while switched on a sway's
// state lives in its world's SwayBank: a run is a few passes over the bank's arrays.
// The axes, the amplitude and the speed are set through the scene file, the inspector or the
// setters, never directly: a sway's reach along each axis (its amplitude, or 0 on an axis it leaves
// still) is worked out when it is switched on and when they change, not at every tick.
#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/core/slab_pool.h"
#include "engine/reflect/describe.h"
#include "environment/sway_bank.h"

namespace wg {

class MovementController : public ScriptComponent {
  public:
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
    void setSpeed(float phasePerSecond) {
        speed = phasePerSecond;
        fieldsWritten();
    }
    void fieldsWritten();  // called by the reflection after it writes a field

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
    void onActivate() override;
    void onDeactivate() override;
    void onTick() override;
    using TicksAsRun = MovementController;
    static void tickRun(ScriptComponent* const* scripts, size_t count);

  private:
    friend class SwayBank;  // closing up its slots renumbers them

    glm::vec3 reach() const;  // the amplitude on the axes that move, 0 on the others
    SwayBank& bank() const;

    bool moveX = false;
    bool moveY = false;
    bool moveZ = false;
    float speed = 1.2f;  // phase advance per second
    glm::vec3 amplitude{1.0f, 1.0f, 1.0f};
    // Kept here while switched off; the bank has them while it is on.
    float counter = 0.0f;
    glm::vec3 initialOffsets{0.0f};
    uint32_t slot_ = SwayBank::kNoSlot;
};

}  // namespace wg
