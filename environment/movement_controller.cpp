#include "environment/movement_controller.h"

#include <algorithm>

#include "engine/core/sine_run.h"
#include "engine/core/world.h"

namespace wg {

void MovementController::onCreate() {
    tr = &object();
    initialOffsets = tr->position();
    counter = 0.0f;
}

void MovementController::onTick() {
    const float phase = advancePhase(world()->time().deltaTime());
    float wave;
    sineRun(&phase, &wave, 1);  // the same sine as a run's, so one alone sways as it would in a run
    place(wave);
}

void MovementController::tickRun(ScriptComponent* const* scripts, size_t count) {
    constexpr size_t kBlock = 256;  // phases of a block of scripts, on the stack
    float waves[kBlock];
    const float deltaTime = scripts[0]->world()->time().deltaTime();
    for (size_t first = 0; first < count; first += kBlock) {
        const size_t n = std::min(kBlock, count - first);
        for (size_t i = 0; i < n; ++i) {
            auto* mover = static_cast<MovementController*>(scripts[first + i]);
            waves[i] = mover->advancePhase(deltaTime);
            mover->tr->prefetchPose();  // written in the pass after the sines
        }
        sineRun(waves, waves, n);
        for (size_t i = 0; i < n; ++i) static_cast<MovementController*>(scripts[first + i])->place(waves[i]);
    }
}

}  // namespace wg
