/*
 * Ties a script's routines and named calls to the life of its object. Routines run in the world's
 * scheduler while their ids are kept here; a delayed call is a small coroutine whose id is also
 * listed under its name. Stopping one routine drops its id from both lists through routineEnded().
 */
#include "engine/core/script_component.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace wg {

namespace {

// The callable is taken by value so that the coroutine's frame owns it across the wait; a
// reference could dangle.
TimedRoutine delayedCall(double delay, std::function<void()> call) {
    co_await seconds(delay);
    call();
}

TimedRoutine repeatedCall(double delay, double rate, std::function<void()> call) {
    co_await seconds(delay);
    for (;;) {
        call();
        // A rate of zero or less calls once per frame, so the loop still suspends on each round.
        co_await (rate > 0 ? seconds(rate) : nextFrame());
    }
}

}  // namespace

ScriptComponent::~ScriptComponent() {
    // The scheduler outlives scripts only while their world does; stop what is left.
    if (!routines_.empty())
        if (World* w = world()) {
            auto ids = routines_;
            routines_.clear();
            for (RoutineId id : ids) w->scheduler().stop(id);
        }
}

RoutineId ScriptComponent::startRoutine(TimedRoutine routine) {
    World* w = world();
    if (!w || !object().activeInHierarchy() || !alive()) return 0;
    RoutineId id = w->scheduler().start(std::move(routine), this);
    if (!id) return 0;
    if (!alive() || !object().activeInHierarchy()) {  // its first step deactivated its own object
        // The id is not in routines_ yet while start() runs, so stopAllRoutines() called from that
        // first step misses it.
        w->scheduler().stop(id);
        return 0;
    }
    routines_.push_back(id);
    return id;
}

void ScriptComponent::stopRoutine(RoutineId id) {
    if (!id) return;
    if (World* w = world()) w->scheduler().stop(id);
    routineEnded(id);
}

void ScriptComponent::stopAllRoutines() {
    if (routines_.empty()) return;
    // The ids are taken out first, so a routineEnded() arriving during the loop cannot alter the
    // list being walked.
    auto ids = std::move(routines_);
    routines_.clear();
    invocations_.clear();
    if (World* w = world())
        for (RoutineId id : ids) w->scheduler().stop(id);
}

void ScriptComponent::routineEnded(RoutineId id) {
    std::erase(routines_, id);
    std::erase_if(invocations_, [id](const Invocation& i) { return i.id == id; });
}

void ScriptComponent::invokeAfter(const std::string& name, double delay, std::function<void()> call) {
    // A refused start gives 0 and records no name, so isInvoking() does not report it.
    if (RoutineId id = startRoutine(delayedCall(delay, std::move(call)))) invocations_.push_back({name, id});
}

void ScriptComponent::invokeRepeating(const std::string& name, double delay, double rate,
                                      std::function<void()> call) {
    if (RoutineId id = startRoutine(repeatedCall(delay, rate, std::move(call))))
        invocations_.push_back({name, id});
}

void ScriptComponent::cancelInvoke(const std::string& name) {
    // Collected first because stopRoutine() erases from invocations_. Calls sharing the name are
    // all cancelled.
    std::vector<RoutineId> ids;
    for (auto& i : invocations_)
        if (i.name == name) ids.push_back(i.id);
    for (RoutineId id : ids) stopRoutine(id);
}

void ScriptComponent::cancelAllInvokes() {
    std::vector<RoutineId> ids;
    for (auto& i : invocations_) ids.push_back(i.id);
    for (RoutineId id : ids) stopRoutine(id);
}

bool ScriptComponent::isInvoking(const std::string& name) const {
    return std::any_of(invocations_.begin(), invocations_.end(),
                       [&](const Invocation& i) { return i.name == name; });
}

void ScriptComponent::activated() {
    if (World* w = world()) w->scriptActivated(this);
}

void ScriptComponent::deactivated() {
    if (World* w = world()) w->scriptDeactivated(this);
}

}  // namespace wg
