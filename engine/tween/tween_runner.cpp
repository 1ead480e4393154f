/*
 * Moves and turns scene objects over time. moveLocal and rotateLocal record the object's present
 * state and queue a Tween; update, run in the Tweens phase of each frame, steps the queue, drops
 * what is finished and then calls the completions. install ties one runner to a world.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>

#include "engine/core/world.h"

namespace wg {

TweenId TweenRunner::add(Tween t) {
    t.id = nextId_++;
    tweens_.push_back(std::move(t));
    // Read from the stored tween, as t has been moved from.
    return tweens_.back().id;
}

// The start is taken now, not at the first update, and the target is an absolute local position. A
// duration of 0 arrives on the next update that steps it.
TweenId TweenRunner::moveLocal(SceneObject& obj, const glm::vec3& target, float duration, Ease curve,
                               std::function<void()> onComplete) {
    Tween t{};
    t.kind = Kind::Move;
    t.object = &obj;
    t.fromPosition = obj.localPosition();
    t.toPosition = target;
    t.duration = duration;
    t.curve = curve;
    t.loopsLeft = 1;
    t.onComplete = std::move(onComplete);
    return add(std::move(t));
}

// The angles are a turn added to the present rotation. They are scaled as angles and then made a
// quaternion, so 360 degrees is a full turn; blending between start and end quaternions would show
// no motion.
TweenId TweenRunner::rotateLocal(SceneObject& obj, const glm::vec3& eulerDegrees, float duration, Ease curve,
                                 int loops, std::function<void()> onComplete) {
    Tween t{};
    t.kind = Kind::Rotate;
    t.object = &obj;
    t.fromRotation = obj.localRotation();
    t.eulerDegrees = eulerDegrees;
    t.duration = duration;
    t.curve = curve;
    // Apart from kEndless, counts below 1 run once.
    t.loopsLeft = loops == kEndless ? kEndless : std::max(loops, 1);
    t.onComplete = std::move(onComplete);
    return add(std::move(t));
}

// Drops the tween where it stands, without its onComplete; an unknown id does nothing.
void TweenRunner::cancel(TweenId id) {
    std::erase_if(tweens_, [id](const Tween& t) { return t.id == id; });
}

void TweenRunner::cancelAll(const SceneObject& obj) {
    std::erase_if(tweens_, [&obj](const Tween& t) { return t.object.get() == &obj; });
}

bool TweenRunner::running(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Tween& t) { return t.id == id; });
}

// Needs a living object, which update checks first. Returns true when the tween has finished.
bool TweenRunner::step(Tween& t, float dt) {
    SceneObject& obj = *t.object;
    t.elapsed += dt;
    // Endless loops wrap; finite ones count down, the last one ends on its exact end value.
    while (t.duration > 0 && t.elapsed >= t.duration && t.loopsLeft != 1) {
        // Subtracting keeps the time past the end, so loops do not drift: duration 1, elapsed 2.3
        // and 3 loops leave 0.3 in the last loop.
        t.elapsed -= t.duration;
        if (t.loopsLeft != kEndless) --t.loopsLeft;
    }
    // An endless tween is never done; with a duration of 0 it holds its end value until cancelled.
    bool done = t.loopsLeft == 1 && (t.duration <= 0 || t.elapsed >= t.duration);
    float k = ease(t.curve, done || t.duration <= 0 ? 1.0f : t.elapsed / t.duration);
    if (t.kind == Kind::Move)
        obj.setLocalPosition(t.fromPosition + (t.toPosition - t.fromPosition) * k);
    else
        obj.setLocalRotation(t.fromRotation * glm::quat(glm::radians(t.eulerDegrees * k)));
    return done;
}

void TweenRunner::update(float dt) {
    if (tweens_.empty()) return;
    std::vector<std::function<void()>> completions;
    // Callbacks run after the pass, so that they may start or cancel tweens freely.
    std::erase_if(tweens_, [&](Tween& t) {
        SceneObject* o = t.object.get();
        // A tween whose object is gone or going is dropped without calling onComplete.
        if (!o || o->destroyPending()) return true;
        if (!o->activeInHierarchy()) return false;  // held until the object is shown again
        if (!step(t, dt)) return false;
        if (t.onComplete) completions.push_back(std::move(t.onComplete));
        return true;
    });
    // A tween started by a callback first moves on a later update.
    for (auto& c : completions) c();
}

TweenRunner& TweenRunner::install(World& world) {
    // Returning the existing runner also avoids a second phase handler, which would step every
    // tween twice a frame.
    if (auto* existing = world.service<TweenRunner>()) return *existing;
    auto& runner = world.provide(std::make_shared<TweenRunner>());
    World* w = &world;
    world.addPhaseHandler(FramePhase::Tweens, [w] {
        // The runner is looked up each frame rather than captured, so the handler does nothing if
        // the service is absent.
        if (auto* r = w->service<TweenRunner>()) r->update(w->time().deltaTime());
    });
    return runner;
}

}  // namespace wg
