/*
 * Turns horizontal movement between late ticks into alternating footsteps. Distance builds up in
 * travelled_, each full stepLength calls Step(), and the remainder carries over to the next tick.
 */
#include "platform/character/footsteps.h"

#include "engine/core/world.h"
#include "platform/character/character_hooks.h"
#include "platform/character/ground_contact.h"

namespace wg {

namespace {

constexpr float kTeleportSteps = 4.0f;  // more than this many steps in a frame is not walking

}  // namespace

void Footsteps::onActivate() {
    last_ = object().position();
    travelled_ = 0;
}

void Footsteps::onLateTick() {
    const glm::vec3 now = object().position();
    const glm::vec2 delta(now.x - last_.x, now.z - last_.z);
    // Updated before the early returns, so distance covered in the air or by a teleport is not
    // counted on a later tick.
    last_ = now;
    // A zero stepLength would keep the loop below running forever; the negated test rejects NaN
    // too.
    if (!(stepLength > 0) || !characterOnGround(object())) return;
    const float distance = glm::length(delta);
    if (distance > stepLength * kTeleportSteps) return;
    travelled_ += distance;
    // With a step of 0.7, 0.5 carried over plus 1.0 travelled makes two steps and leaves about
    // 0.1.
    while (travelled_ >= stepLength) {
        travelled_ -= stepLength;
        Step(nextFoot_);
        // The footstep hook may have switched this component off, which drops the steps still due.
        if (!isActiveAndEnabled()) return;
    }
}

void Footsteps::Step(int foot) {
    nextFoot_ = (foot + 1) % 2;
    if (World* w = world()) w->log().info("foot");
    if (foot >= 0 && static_cast<size_t>(foot) < stepSounds.size() && stepSounds[foot]) {
        AudioSource& source = *stepSounds[foot];
        const GroundKind ground = world() ? groundKindUnder(*world(), object().position()) : GroundKind::Grass;
        // The ground's clip is played through the foot's own source, which keeps its clip.
        std::string own = source.clip;
        source.clip = stepClip(ground, own);
        source.play();
        source.clip = std::move(own);
    }
    if (const FootstepHook& hook = footstepHook()) hook(object(), foot);
}

const std::string& Footsteps::stepClip(GroundKind ground, const std::string& ownClip) const {
    if (ground == GroundKind::Gravel && !gravelSound.empty()) return gravelSound;
    return ownClip;
}

}  // namespace wg
