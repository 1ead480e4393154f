/*
 * Plays water splashes through one shared instance, so the static hook ignores which character
 * stepped. IsSplash gates everything; effect and sound are looked up separately by foot, and one
 * can play without the other.
 */
#include "player/foot_step_splash.h"

#include "engine/core/world.h"
#include "engine/particles/particle_system.h"

namespace wg {

namespace {

template <class T>
T* entry(const std::vector<Ref<T>>& list, int index) {
    // Covers indexes off either end, so callers need just one null test for a bad index and an
    // empty entry alike.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return list[index].get();
}

}  // namespace

void FootStepSplash::describe(Describe<FootStepSplash>& d) {
    d.field("splash", &FootStepSplash::splash);
    d.field("splashSound", &FootStepSplash::splashSound);
    d.field("IsSplash", &FootStepSplash::IsSplash);
}

void FootStepSplash::onFirstTick() {
    instance = this;
}

void FootStepSplash::onFootstep(SceneObject&, int footIndex) {
    FootStepSplash* self = instance.get();
    if (!self || !self->IsSplash) return;
    self->world()->log().info("yes");
    if (SceneObject* effect = entry(self->splash, footIndex))
        for (ParticleSystem* particles : effect->getAllInChildren<ParticleSystem>(true)) particles->play();
    if (AudioSource* sound = entry(self->splashSound, footIndex)) sound->play();
}

}  // namespace wg
