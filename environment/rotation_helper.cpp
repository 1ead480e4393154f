/*
 * Hands the whole spin to the world's tween runner at the first tick; without a runner no spin
 * starts.
 */
#include "environment/rotation_helper.h"

#include "engine/core/world.h"
#include "engine/tween/tween_runner.h"

namespace wg {

void RotationHelper::onFirstTick() {
    if (TweenRunner* tweens = world()->service<TweenRunner>())
        tweens->rotateLocal(object(), {static_cast<float>(rotation), 0.0f, 0.0f}, duration, Ease::Linear,
                            TweenRunner::kEndless);
}

}  // namespace wg
