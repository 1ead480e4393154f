/*
 * Small helpers for tests that use PhysicsWorld directly: they describe boxes, lay a floor and
 * filter the events of the latest step.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "engine/physics/physics_world.h"

namespace wg::physics_test {

// Seconds per step, so 50 steps make one second.
constexpr float kStep = 0.02f;

// Takes half extents, not edge lengths: 0.5 gives a unit cube. Fields not set here keep BodyDesc's
// defaults.
inline BodyDesc boxDesc(glm::vec3 position, glm::vec3 halfExtents, BodyKind kind = BodyKind::Static,
                        bool trigger = false) {
    BodyDesc desc;
    desc.shape = ShapeDesc::box(halfExtents);
    desc.kind = kind;
    desc.isTrigger = trigger;
    desc.position = position;
    return desc;
}

// A 40 x 40 floor whose top is at y = 0.
inline BodyId addFloor(PhysicsWorld& world) {
    return world.createBody(boxDesc({0, -0.5f, 0}, {20, 0.5f, 20}));
}

// Keeps the order in which the world reported the phases, so comparing with Enter, Stay checks
// order as well as content. Empty means nothing was reported for this pair.
inline std::vector<TriggerPhase> phasesOf(const PhysicsWorld& world, BodyId trigger, BodyId other) {
    std::vector<TriggerPhase> phases;
    for (const TriggerEvent& event : world.triggerEvents()) {
        if (event.trigger == trigger && event.other == other) phases.push_back(event.phase);
    }
    return phases;
}

inline int countContacts(const PhysicsWorld& world, ContactPhase phase) {
    return static_cast<int>(std::count_if(world.contactEvents().begin(), world.contactEvents().end(),
                                          [phase](const ContactEvent& e) { return e.phase == phase; }));
}

}  // namespace wg::physics_test
