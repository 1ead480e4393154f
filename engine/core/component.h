#pragma once
// Component: anything attached to a scene object. Carries the lifecycle state machine that
// every component shares; ScriptComponent adds the game-facing hooks.
#include <string>

#include "engine/core/object.h"

namespace wg {

class SceneObject;
class World;
struct TypeInfo;

class Component : public Object {
  public:
    ~Component() override = default;

    SceneObject& object() const { return *owner_; }
    World* world() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object active in the hierarchy of a live world.
    bool isActiveAndEnabled() const { return activeState_; }
    bool created() const { return created_; }

    const TypeInfo* type() const { return type_; }
    std::string typeName() const;

    // Lifecycle hooks, empty by default (see docs/architecture.md for when each runs).
    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onDeactivate() {}
    virtual void onDestroy() {}

    // Engine side: brings the lifecycle in line with the object's and the component's state.
    void refreshLifecycle();
    void runDestroy();
    void setType(const TypeInfo* t) { type_ = t; }
    void setOwner(SceneObject* o) { owner_ = o; }
    void setEnabledSilently(bool on) { enabled_ = on; }

  protected:
    // Called when the owning object stops being active in the hierarchy (or is destroyed).
    virtual void objectDeactivated() {}
    virtual void activated() {}
    virtual void deactivated() {}

  private:
    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool activeState_ = false;
    bool destroyed_ = false;
};

}  // namespace wg
