#pragma once
// ScriptComponent: the base of every game script. Adds the per-frame and event hooks, routines
// and delayed calls on top of Component's lifecycle.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace wg {

class Collider;
struct Contact;
struct MoverHit;

enum Hook : uint32_t {
    HookTick = 1,
    HookPhysicsTick = 2,
    HookLateTick = 4,
    HookFirstTick = 8,
    // Not frame hooks: they tell the physics which trigger events a script hears at all.
    HookTriggerDwell = 16,
    HookTriggerEnter = 32,
    HookTriggerExit = 64,
    HookTriggers = HookTriggerEnter | HookTriggerDwell | HookTriggerExit,
    HookAll = 0xffffffffu,
};

class ScriptComponent;

// A script class whose tick only moves its own object (it adds, removes, enables and disables
// nothing) may tick many of its scripts in one call: it declares `using TicksAsRun = itself;` and
// `static void tickRun(ScriptComponent* const* scripts, size_t count)`. The world hands it every
// run of its scripts that stand next to each other in its tick list, in list order, so the order
// of ticks is what it would be one by one. A class derived from it ticks one by one, unless it
// declares both again.
using TickRun = void (*)(ScriptComponent* const* scripts, size_t count);

template <class T>
constexpr TickRun tickRunOf() {
    if constexpr (requires { typename T::TicksAsRun; }) {
        if constexpr (std::is_same_v<typename T::TicksAsRun, T>) return &T::tickRun;
    }
    return nullptr;
}

class ScriptComponent : public Component, public RoutineOwner {
  public:
    ~ScriptComponent() override;

    virtual void onFirstTick() {}
    virtual void onTick() {}
    virtual void onPhysicsTick() {}
    virtual void onLateTick() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerDwell(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onContact(const Contact&) {}
    virtual void onMoverHit(const MoverHit&) {}
    virtual void onIKPass() {}

    // The tag of the colliders whose trigger events this script reacts to; empty: every collider.
    // A script whose trigger hooks ignore all other tags says so here, and the physics then neither
    // pairs its colliders with colliders of other tags nor calls its trigger hooks for them.
    virtual std::string_view triggerTag() const { return {}; }

    // Routines belong to this script and end when its object is deactivated or destroyed.
    // Starting one while the object is inactive does nothing and returns 0.
    RoutineId startRoutine(TimedRoutine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Delayed and repeated calls by name: the same machinery, cancellable by name.
    void invokeAfter(const std::string& name, double delay, std::function<void()> call);
    void invokeRepeating(const std::string& name, double delay, double rate, std::function<void()> call);
    void cancelInvoke(const std::string& name);
    void cancelAllInvokes();
    bool isInvoking(const std::string& name) const;

    // Engine side.
    uint32_t hooks() const { return hooks_; }
    void setHooks(uint32_t h) { hooks_ = h; }
    TickRun tickRun() const { return tickRun_; }
    // What the class T overrides and whether it ticks as a run.
    template <class T>
    void takeHooksOf();
    bool firstTickDone() const { return firstTickDone_; }
    void markFirstTickDone() { firstTickDone_ = true; }
    void routineEnded(RoutineId id) override;

  protected:
    void objectDeactivated() override { stopAllRoutines(); }
    void activated() override;
    void deactivated() override;

  private:
    struct Invocation {
        std::string name;
        RoutineId id;
    };
    std::vector<RoutineId> routines_;
    std::vector<Invocation> invocations_;

  public:
    size_t listSlot[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // positions in the world's tick lists

  private:
    // Last, so that what the frame reads of every script sits next to its class's own fields.
    uint32_t hooks_ = HookAll;
    bool firstTickDone_ = false;
    TickRun tickRun_ = nullptr;
};

// Which per-frame hooks a script class overrides, so that the world only calls those.
template <class T>
constexpr uint32_t hooksOf() {
    uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::onTick), void (ScriptComponent::*)()>) m |= HookTick;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsTick), void (ScriptComponent::*)()>)
        m |= HookPhysicsTick;
    if constexpr (!std::is_same_v<decltype(&T::onLateTick), void (ScriptComponent::*)()>) m |= HookLateTick;
    if constexpr (!std::is_same_v<decltype(&T::onFirstTick), void (ScriptComponent::*)()>) m |= HookFirstTick;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerDwell), void (ScriptComponent::*)(Collider&)>)
        m |= HookTriggerDwell;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (ScriptComponent::*)(Collider&)>)
        m |= HookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerExit), void (ScriptComponent::*)(Collider&)>)
        m |= HookTriggerExit;
    return m;
}

template <class T>
void ScriptComponent::takeHooksOf() {
    hooks_ = hooksOf<T>();
    tickRun_ = tickRunOf<T>();
}

}  // namespace wg
