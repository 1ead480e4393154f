/*
 * Keeps the list of active particle systems and steps them from one handler in the frame's
 * animation phase. Systems enter and leave the list through their activation callbacks, and update
 * drops references that have gone empty.
 */
#include "engine/particles/particle_runner.h"

#include <algorithm>
#include <memory>

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace wg {

void ParticleRunner::add(ParticleSystem& system) {
    // A system already listed is not added again, since a second entry would advance it twice a
    // frame.
    if (std::find(live_.begin(), live_.end(), &system) == live_.end()) live_.emplace_back(&system);
}

void ParticleRunner::remove(ParticleSystem& system) {
    std::erase_if(live_, [&system](const Ref<ParticleSystem>& r) { return r.get() == &system; });
}

void ParticleRunner::update(World& world, float dt) {
    std::erase_if(live_, [](const Ref<ParticleSystem>& r) { return !r; });
    for (auto& r : live_)
        if (ParticleSystem* s = r.get(); s && s->isActiveAndEnabled()) s->advance(dt, world.random());
}

long long ParticleRunner::liveParticles() const {
    long long total = 0;
    for (auto& r : live_)
        if (const ParticleSystem* s = r.get()) total += s->liveCount();
    return total;
}

ParticleRunner& ParticleRunner::install(World& world) {
    if (auto* existing = world.service<ParticleRunner>()) return *existing;
    auto& runner = world.provide(std::make_shared<ParticleRunner>());
    // The handler looks the service up each frame instead of holding the runner itself.
    World* w = &world;
    world.addPhaseHandler(FramePhase::Animation, [w] {
        if (auto* r = w->service<ParticleRunner>()) r->update(*w, w->time().deltaTime());
    });
    return runner;
}

}  // namespace wg
