/*
 * Keeps a list of the colliders inside a sphere, aims at the first usable one and flies its shots
 * by ray casts, one stretch per physics tick. The sphere's listener feeds heard, which edits
 * inside_ and can switch the turret on; onPhysicsTick then advances the shots in flight, turns,
 * counts down cooldown_ and calls Fire. Fire fixes a shot's direction, and nothing steers it
 * afterwards. A shot opens a trace in CombatFeedback that is closed when it hits, runs out of
 * range or is dropped with the turret.
 */
#include "platform/character/turret.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "platform/character/combat_feedback.h"
#include "platform/character/health.h"
#include "platform/character/third_person_player.h"

namespace wg {

namespace {

// The point a turret aims at: the middle of the target's collider.
glm::vec3 aimPoint(const Collider& c) {
    // The collider's centre is in local space, so it is scaled and rotated before the position is
    // added: a centre of (0, 1, 0) on an upright object of scale 2 lies 2 above its pivot.
    const SceneObject& o = c.object();
    return o.position() + o.rotation() * (c.center * o.lossyScale());
}

}  // namespace

SphereCollider* Turret::sphere() const {
    return object().get<SphereCollider>();
}

Collider* Turret::target() const {
    // Colliders that are gone or unregistered are passed over, not removed; heard clears the gone
    // ones at its next call.
    for (const Ref<Collider>& c : inside_)
        if (c && c->registered()) return c.get();
    return nullptr;
}

void Turret::onCreate() {
    listen();
}

void Turret::onActivate() {
    listen();  // a sphere added after the turret
    bearer_ = nullptr;
}

void Turret::onDeactivate() {
    dropShots();
}

void Turret::listen() {
    SphereCollider* s = sphere();
    // Called at creation and at each activation; without this check every activation would add
    // another listener to the same sphere.
    if (!s || listened_ == s) return;
    listened_ = s;
    // The callbacks hold a Ref and test it, since the sphere may still call them after the turret
    // is gone.
    Ref<Turret> self(this);
    s->addTriggerListener(
        *this,
        [self](TriggerPhase phase, Collider& other) {
            if (self) self->heard(phase, other);
        },
        [self] { return self ? static_cast<uint32_t>(self->targetLayers) : 0u; });
}

// The turret's own object, what it carries and what carries it (the soldier's body).
bool Turret::isOwn(const SceneObject& o) const {
    return &o == &object() || o.isChildOf(&object()) || object().isChildOf(&o);
}

// Asked at every step, so the bearer's Health is remembered once found, and looked for again after
// it is gone or the turret is switched on again (perhaps carried by another). While there is none,
// it is looked for at every ask.
bool Turret::bearerIsDead() const {
    if (!bearer_)
        for (const SceneObject* o = &object(); o && !bearer_; o = o->parent()) bearer_ = o->get<Health>();
    return bearer_ && bearer_->isDead();
}

bool Turret::isTargetLayer(int layer) const {
    // The range is tested first because shifting by a negative or too large count is undefined. A
    // mask of 5 accepts layers 0 and 2.
    return layer >= 0 && layer < kLayerCount && ((static_cast<uint32_t>(targetLayers) >> layer) & 1u);
}

void Turret::heard(TriggerPhase phase, Collider& other) {
    SceneObject& o = other.object();
    if (isOwn(o) || !isTargetLayer(o.layer())) return;
    // Erasing before adding keeps a collider in the list at most once; for an exit the erasing is
    // all there is to do.
    std::erase_if(inside_, [&](const Ref<Collider>& c) { return !c || c == &other; });
    if (phase == TriggerPhase::Exit) return;
    inside_.emplace_back(&other);
    // Only an entry switches the turret on, so one switched off from outside stays off while the
    // same colliders remain inside.
    if (phase == TriggerPhase::Enter && !enabled()) setEnabled(true);
}

void Turret::onPhysicsTick() {
    const float dt = world()->time().deltaTime();
    // Runs before Fire, so a new shot stays at the muzzle until the next tick. advance moves the
    // shot as well as judging it, so it must run just once per shot and tick.
    shots_.erase(std::remove_if(shots_.begin(), shots_.end(), [&](Shot& s) { return !advance(s, dt); }),
                 shots_.end());
    if (bearerIsDead()) return;  // shots already flying go on; a dead soldier fires no more
    Collider* aim = target();
    if (!aim) return;
    turnTowards(aimPoint(*aim), dt);
    // Counts down only while there is a target.
    cooldown_ -= dt;
    if (cooldown_ > 1e-6f || !(fireRate > 0)) return;
    // Adding the interval carries the overshoot on and so keeps the average rate: with fireRate 8
    // and ticks of 0.02 s, firing at -0.015 leaves 0.11, and the next shot comes after 6 ticks
    // instead of 7.
    cooldown_ += 1.0f / fireRate;
    if (cooldown_ < 0) cooldown_ = 1.0f / fireRate;  // a long wait does not bank shots
    Fire();
}

void Turret::Fire() {
    Collider* aim = target();
    if (!aim) return;
    const glm::vec3 from = muzzle ? muzzle->position() : object().position();
    const glm::vec3 towards = aimPoint(*aim) - from;
    // A target right at the muzzle gives no direction, and normalizing a zero vector would yield
    // NaN.
    if (glm::length(towards) < 1e-5f) return;
    Shot shot{from, glm::normalize(towards), 0.0f, {}};
    shot.origin = from;
    shot.trace = CombatFeedback::of(*world()).fired(Shooter::Enemy, from, from, world()->time().time(), shotSound);
    if (projectile) {
        SceneObject* copy = world()->instantiate(*projectile);
        // Placed and turned before it is activated, so the copy does not appear at the template's
        // place first.
        copy->setPosition(from);
        copy->lookAt(from + shot.direction);
        copy->setActive(true);
        shot.visual = copy;
    }
    shots_.push_back(shot);
}

void Turret::turnTowards(glm::vec3 point, float dt) {
    const glm::vec3 to = point - object().position();
    if (glm::length(to) < 1e-5f) return;
    const glm::vec3 dir = glm::normalize(to);
    // A look rotation needs an up vector that is not parallel to the direction, so z takes over
    // within about 2.6 degrees of the vertical.
    const glm::vec3 up = std::abs(dir.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::quat wanted = glm::quatLookAtLH(dir, up);
    const glm::quat now = object().rotation();
    const float angle = glm::angle(glm::normalize(glm::inverse(now) * wanted));
    const float maxTurn = glm::radians(turnSpeed) * dt;
    // At 180 degrees a second and 0.02 s the limit is 3.6 degrees, so a target 36 degrees away
    // gets a tenth of the turn. The division is reached only with an angle above the limit, hence
    // not zero.
    object().setRotation(angle <= maxTurn ? wanted : glm::slerp(now, wanted, maxTurn / angle));
}

bool Turret::advance(Shot& shot, float dt) {
    Physics* physics = world()->service<Physics>();
    // At speed 40 and 0.02 s a stretch is 0.8, and the last one is cut to what is left of the
    // range. The tick after that finds a length of 0 and ends the shot.
    const float length = std::min(projectileSpeed * dt, range - shot.travelled);
    CombatFeedback& feedback = CombatFeedback::of(*world());
    const double now = world()->time().time();
    if (!physics || !(length > 0)) {
        feedback.stopped(shot.trace, shot.position, now);
        if (shot.visual) world()->destroy(shot.visual.get());
        return false;
    }
    auto notOwn = [this](const Collider& c) { return !isOwn(c.object()); };
    // The ray covers the whole stretch, so a fast shot cannot skip a thin wall between two ticks.
    if (auto hit = physics->rayCast(shot.position, shot.direction, length, kAllLayers, false, notOwn)) {
        feedback.stopped(shot.trace, hit->point, now);
        Health* h = hit->collider->object().getInParent<Health>();
        feedback.impact(Shooter::Enemy, hit->point, hit->normal,
                        h ? ImpactSurface::Body : ImpactSurface::Ground, now);
        // Asked before Damage, while the player still counts as alive for a deadly shot. It passes
        // the point the shot came from, not the point it hit.
        if (h && !h->isDead() && h->object().get<ThirdPersonPlayer>()) feedback.rangerHurt(shot.origin, now);
        if (h) h->Damage(damage);
        if (shot.visual) world()->destroy(shot.visual.get());
        return false;
    }
    shot.position += shot.direction * length;
    shot.travelled += length;
    feedback.moved(shot.trace, shot.position);
    if (shot.visual) shot.visual->setPosition(shot.position);
    return true;
}

// Ends shots in mid-flight without damage and removes their visuals, which would otherwise hang in
// the air with nothing left to move them.
void Turret::dropShots() {
    for (Shot& s : shots_) {
        if (!world()) continue;
        CombatFeedback::of(*world()).stopped(s.trace, s.position, world()->time().time());
        if (s.visual) world()->destroy(s.visual.get());
    }
    shots_.clear();
}

}  // namespace wg
