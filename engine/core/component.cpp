/*
 * Moves a component through create, activate, deactivate and destroy by comparing flags of what
 * has already run with the state of its object and world. Each flag is set before its hook is
 * called, so a hook that leads back here does not run the same step twice.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace wg {

World* Component::world() const {
    return owner_ ? owner_->world() : nullptr;
}

std::string Component::typeName() const {
    return type_ ? type_->name : "Component";
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshLifecycle();
}

void Component::refreshLifecycle() {
    if (destroyed_ || !owner_) return;
    // Asked afresh at each use, because the hooks in between can change the object's state.
    auto objectActive = [this] { return world() && owner_->activeInHierarchy(); };
    if (objectActive() && !created_) {
        created_ = true;
        onCreate();  // may deactivate or destroy its own object
        if (destroyed_) return;
    }
    bool shouldBeActive = objectActive() && enabled_ && created_;
    if (shouldBeActive && !activeState_) {
        activeState_ = true;
        activated();
        onActivate();
    } else if (!shouldBeActive && activeState_) {
        activeState_ = false;
        deactivated();
        onDeactivate();
    }
    if (!objectActive()) objectDeactivated();
}

void Component::runDestroy() {
    if (destroyed_) return;
    if (activeState_) {
        activeState_ = false;
        deactivated();
        onDeactivate();
    }
    objectDeactivated();
    destroyed_ = true;
    if (created_) onDestroy();
    if (World* w = world()) w->componentDestroyed(this);
    // The life token goes last, so Refs to this component still resolve during onDestroy and
    // componentDestroyed.
    endLife();
}

}  // namespace wg
