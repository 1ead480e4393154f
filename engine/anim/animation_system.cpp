/*
 * Registration and the frame step share one list: a controller is added at most once, references
 * that have gone empty are dropped when an update starts, and install ties that update to the
 * world's animation phase.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/anim_params.h"
#include "engine/core/world.h"

namespace wg {

void AnimationSystem::add(AnimParams& a) {
    if (std::find(live_.begin(), live_.end(), &a) == live_.end()) live_.emplace_back(&a);
}

void AnimationSystem::remove(AnimParams& a) {
    std::erase_if(live_, [&a](const Ref<AnimParams>& r) { return r.get() == &a; });
}

void AnimationSystem::update(float dt) {
    std::erase_if(live_, [](const Ref<AnimParams>& r) { return !r; });
    // Callbacks may switch controllers on or off: walk a copy, and skip any that went inactive.
    auto batch = live_;
    for (auto& r : batch)
        if (AnimParams* a = r.get(); a && a->isActiveAndEnabled()) a->update(dt);
    // A second loop, so that the state graphs have all advanced before the first IK pass; activity
    // is tested again because a callback in the first loop may have switched a controller off.
    for (auto& r : batch)
        if (AnimParams* a = r.get(); a && a->isActiveAndEnabled() && a->ikPass) a->runIKPass();
}

AnimationSystem& AnimationSystem::install(World& world) {
    // Returning here keeps a repeated install from adding a second phase handler, which would
    // advance everything twice a frame.
    if (auto* existing = world.service<AnimationSystem>()) return *existing;
    auto& system = world.provide(std::make_shared<AnimationSystem>());
    World* w = &world;
    world.addPhaseHandler(FramePhase::Animation, [w] {
        if (auto* s = w->service<AnimationSystem>()) s->update(w->time().deltaTime());
    });
    return system;
}

}  // namespace wg
