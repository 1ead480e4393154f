/*
 * Runs a small animation state graph driven by named booleans. onCreate() checks the graph and
 * builds the state behaviours, and activation adds the controller to the AnimationSystem, which
 * drives it. play() merely stores a request; update() carries it out, or follows a transition, by
 * calling leave() and then enter().
 */
#include "engine/anim/anim_params.h"

#include <algorithm>

#include "engine/anim/animation_system.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace wg {

AnimParams::AnimParams() = default;
AnimParams::~AnimParams() = default;

void AnimParams::reportError(const std::string& message) const {
    if (World* w = world()) w->log().error("AnimParams on " + object().path() + ": " + message);
}

void AnimParams::setBool(std::string_view name, bool value) {
    bool* parameter = parameters_.find(name);
    if (!parameter) return reportError("no parameter \"" + std::string(name) + "\"");
    *parameter = value;
}

// An undeclared name reads as false without an error, so a transition that waits for false on it
// passes.
bool AnimParams::getBool(std::string_view name) const {
    const bool* parameter = parameters_.find(name);
    return parameter && *parameter;
}

const AnimState* AnimParams::findState(std::string_view name) const {
    // The pointer refers into the public states vector, so it must not be kept across an edit of
    // that list.
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

// The current state is looked for where it was found last: the states are edited rarely, and a
// changed list is searched again.
const AnimState* AnimParams::currentStateEntry() const {
    if (currentIndex_ < states.size() && states[currentIndex_].name == current_) return &states[currentIndex_];
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == current_) {
            currentIndex_ = i;
            return &states[i];
        }
    return nullptr;
}

void AnimParams::play(const std::string& state) {
    if (!findState(state)) return reportError("no state \"" + state + "\"");
    // A second request before the next update replaces the first.
    pending_ = state;
}

void AnimParams::onCreate() {
    for (auto& s : states) {
        // A bad transition is only reported; it stays in the graph and update() skips it.
        for (auto& t : s.transitions)
            if (!findState(t.to))
                reportError("state " + s.name + ": transition to unknown state \"" + t.to + "\"");
        auto& list = behaviours_[s.name];
        for (auto& b : s.behaviours) {
            auto c = TypeRegistry::global().create(b.type);
            auto* sb = dynamic_cast<StateBehaviour*>(c.get());
            // On a failed cast, c still owns the object and frees it; after release() the list
            // takes ownership.
            if (!sb) {
                reportError("state " + s.name + ": \"" + b.type + "\" is not a state behaviour");
                continue;
            }
            c.release();
            sb->setOwner(&object());  // reads its world through the controller's object
            list.emplace_back(sb);
        }
    }
    if (!entryState.empty() && !findState(entryState)) reportError("no entry state \"" + entryState + "\"");
}

void AnimParams::onActivate() {
    if (World* w = world())
        if (auto* system = w->service<AnimationSystem>()) system->add(*this);
}

void AnimParams::onDeactivate() {
    if (World* w = world())
        if (auto* system = w->service<AnimationSystem>()) system->remove(*this);
}

std::vector<std::unique_ptr<StateBehaviour>>& AnimParams::behavioursOf(const std::string& state) {
    return behaviours_[state];
}

void AnimParams::enter(const std::string& state) {
    // State and time are set before the callbacks, so a behaviour that asks sees the new state at
    // time 0.
    current_ = state;
    stateTime_ = 0.0f;
    for (auto& b : behavioursOf(state)) b->onStateEnter(*this, state);
}

void AnimParams::leave() {
    if (current_.empty()) return;
    std::string left = current_;
    // current_ still names the old state during the exit callbacks; enter() replaces it.
    for (auto& b : behavioursOf(left)) b->onStateExit(*this, left);
}

void AnimParams::update(float dt) {
    // The first update enters the start state without counting dt. If play("Run") came earlier,
    // the start state is still entered and left before Run, all in this one update.
    if (!started_) {
        started_ = true;
        const AnimState* first =
            entryState.empty() ? (states.empty() ? nullptr : &states.front()) : findState(entryState);
        if (first) enter(first->name);
        if (pending_.empty()) return;
    }
    if (!pending_.empty()) {
        // The request is cleared before the callbacks run, so a play() made inside one survives
        // until the next update.
        std::string next = std::exchange(pending_, "");
        leave();
        enter(next);
        return;
    }
    stateTime_ += dt;
    const AnimState* s = currentStateEntry();
    if (!s) return;
    // Transitions are tried in list order and the first that fits wins. With exitTime 0.5 and dt
    // 0.2, the time reads 0.2, 0.4, 0.6, so the third update takes it.
    for (auto& t : s->transitions) {
        bool condition = t.parameter.empty() || getBool(t.parameter) == t.value;
        if (!condition || stateTime_ < t.exitTime || !findState(t.to)) continue;
        std::string next = t.to;  // the callbacks may change the graph's fields
        leave();
        enter(next);
        // Returning at once also matters because the callbacks may have changed the list that s
        // and t refer into.
        return;
    }
}

void AnimParams::runIKPass() {
    // Only the set flags are cleared; weights carry over, so scripts must supply positions and
    // rotations again in each pass.
    for (auto& g : ik_) g.positionSet = g.rotationSet = false;
    World::forEachScript(object(), [](ScriptComponent& s) { s.onIKPass(); });
}

// g must be below IkGoal::Count, since the array index is not checked.
void AnimParams::setIKPositionWeight(IkGoal g, float w) {
    ik_[static_cast<size_t>(g)].positionWeight = std::clamp(w, 0.0f, 1.0f);
}

void AnimParams::setIKRotationWeight(IkGoal g, float w) {
    ik_[static_cast<size_t>(g)].rotationWeight = std::clamp(w, 0.0f, 1.0f);
}

void AnimParams::setIKPosition(IkGoal g, const glm::vec3& p) {
    auto& goal = ik_[static_cast<size_t>(g)];
    goal.position = p;
    goal.positionSet = true;
}

void AnimParams::setIKRotation(IkGoal g, const glm::quat& q) {
    auto& goal = ik_[static_cast<size_t>(g)];
    goal.rotation = q;
    goal.rotationSet = true;
}

}  // namespace wg
