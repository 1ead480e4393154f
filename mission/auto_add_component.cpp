/*
 * Checks the configured kind at the first tick, then leaves the adding to a routine that waits
 * first.
 */
#include "mission/auto_add_component.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace wg {

void AutoAddComponent::describe(Describe<AutoAddComponent>& d) {
    d.field("Delay", &AutoAddComponent::Delay);
    d.field("component_Name", &AutoAddComponent::component_Name);
}

void AutoAddComponent::onFirstTick() {
    // A value outside the three named kinds starts no routine, so nothing is added.
    switch (component_Name) {
        case ComponentName::RigidBody:
        case ComponentName::SoundSource:
        case ComponentName::BoxShape:
            startRoutine(AdDComponent_(component_Name));
            break;
    }
}

// The kind is passed by value, so changing component_Name during the wait does not alter what is
// added.
TimedRoutine AutoAddComponent::AdDComponent_(ComponentName state) {
    co_await seconds(Delay);
    switch (state) {
        case ComponentName::RigidBody:
            object().add<RigidBody>();
            break;
        case ComponentName::SoundSource:
            object().add<AudioSource>();
            break;
        case ComponentName::BoxShape:
            object().add<BoxCollider>();
            break;
    }
}

}  // namespace wg
