#pragma once
// AnimParams: an animation controller as plain state. Named boolean parameters drive a small
// state graph; scripts attached to a state hear its entry and exit; IK goals per hand and foot are
// asked of the object's scripts in an IK pass. The graph and the IK pass advance once per frame in
// FramePhase::Animation (AnimationSystem), on game time; the desktop poses the model from the state.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ik_goal.h"
#include "engine/anim/state_behaviour.h"
#include "engine/anim/named_bools.h"
#include "engine/core/component.h"
#include "engine/reflect/describe.h"

namespace wg {

// Taken when the parameter has the value (an empty parameter: always) and the state has run for
// at least exitTime seconds.
struct AnimTransition {
    std::string to;
    std::string parameter;
    bool value = true;
    float exitTime = 0.0f;

    static void describe(Describe<AnimTransition>& d) {
        d.field("to", &AnimTransition::to);
        d.field("parameter", &AnimTransition::parameter);
        d.field("value", &AnimTransition::value);
        d.field("exitTime", &AnimTransition::exitTime);
    }
};

struct AnimState {
    std::string name;
    std::string clip;  // what the desktop plays in this state
    std::vector<StateBehaviourName> behaviours;
    std::vector<AnimTransition> transitions;

    static void describe(Describe<AnimState>& d) {
        d.field("name", &AnimState::name);
        d.field("clip", &AnimState::clip);
        d.field("behaviours", &AnimState::behaviours);
        d.field("transitions", &AnimState::transitions);
    }
};

class AnimParams : public Component {
  public:
    using Bools = NamedBools;

    std::vector<AnimState> states;
    std::string entryState;  // empty: the first state
    bool ikPass = false;     // ask the object's scripts for IK goals each update

    AnimParams();
    ~AnimParams() override;

    // Parameters. Only the parameters the controller declares exist; setting another one writes
    // an error line and changes nothing.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Declares a parameter (what a scene file's "parameters" does), keeping an existing value.
    void declareBool(std::string name, bool initial = false) { parameters_.declare(std::move(name), initial); }
    bool hasParameter(std::string_view name) const { return parameters_.find(name) != nullptr; }
    const Bools& parameters() const { return parameters_; }

    // States.
    const std::string& currentState() const { return current_; }
    float stateTime() const { return stateTime_; }
    // Switches to the state at the next update (an unknown name writes an error line).
    void play(const std::string& state);

    // IK goals (weights clamped to 0..1), set by scripts in their onIKPass.
    void setIKPositionWeight(IkGoal g, float w);
    void setIKRotationWeight(IkGoal g, float w);
    void setIKPosition(IkGoal g, const glm::vec3& p);
    void setIKRotation(IkGoal g, const glm::quat& q);
    const IkGoalState& ikGoal(IkGoal g) const { return ik_[static_cast<size_t>(g)]; }

    // Engine side (AnimationSystem): one update of the graph on dt game seconds, then the IK pass.
    void update(float dt);
    void runIKPass();

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

    static void describe(Describe<AnimParams>& d) {
        d.field("parameters", &AnimParams::parameters_);
        d.field("states", &AnimParams::states);
        d.field("entryState", &AnimParams::entryState);
        d.field("ikPass", &AnimParams::ikPass);
        d.method("Play", &AnimParams::play);
    }

  private:
    const AnimState* findState(std::string_view name) const;
    const AnimState* currentStateEntry() const;
    void enter(const std::string& state);
    void leave();
    void reportError(const std::string& message) const;
    std::vector<std::unique_ptr<StateBehaviour>>& behavioursOf(const std::string& state);

    Bools parameters_;
    std::string current_;
    mutable size_t currentIndex_ = 0;  // where current_ was last found in states (checked each time)
    std::string pending_;
    float stateTime_ = 0.0f;
    bool started_ = false;
    std::array<IkGoalState, static_cast<size_t>(IkGoal::Count)> ik_{};
    std::map<std::string, std::vector<std::unique_ptr<StateBehaviour>>, std::less<>> behaviours_;
};

}  // namespace wg
