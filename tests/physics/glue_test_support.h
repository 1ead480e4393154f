/*
 * Sets up a world with physics installed, fills it with boxes and balls, and steps it at 60 frames
 * a second. A test builds its objects through GlueWorld, adds an EventRecorder to those it wants
 * to hear from, calls run(), and then reads the recorded events. Colliders are given their size
 * after they are added and rebuilt at once, so they are ready before the first frame.
 */
#pragma once
// A small world with physics for the glue tests, and a script that records what physics tells it.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"

namespace wg::physics_test {

// Records each event as "<hook> <other object's name>".
class EventRecorder : public ScriptComponent {
  public:
    std::vector<std::string> events;

    void onTriggerEnter(Collider& c) override { events.push_back("enter " + c.object().name()); }
    void onTriggerDwell(Collider& c) override { events.push_back("dwell " + c.object().name()); }
    void onTriggerExit(Collider& c) override { events.push_back("exit " + c.object().name()); }
    void onContact(const Contact& c) override {
        events.push_back("contact " + c.other->object().name());
        lastContact = c;
    }
    void onMoverHit(const MoverHit& h) override {
        events.push_back("hit " + h.collider->object().name());
        hits.push_back(h);
    }
    // Returns the first hit on an object of that name, or a default MoverHit when there is none.
    // It reads names through the stored colliders, so those must still exist.
    MoverHit hitOn(const std::string& name) const {
        for (auto& h : hits)
            if (h.collider->object().name() == name) return h;
        return {};
    }

    // Matches the whole text, as in "enter Volume"; each comparison adds 0 or 1.
    int count(const std::string& event) const {
        int n = 0;
        for (auto& e : events) n += e == event;
        return n;
    }

    // Holds the latest contact only, while hits keeps every mover hit in order.
    Contact lastContact;
    std::vector<MoverHit> hits;
};

class GlueWorld {
  public:
    GlueWorld() : physics(installPhysics(world)) {}

    template <class C>
    C* addWith(const std::string& name, glm::vec3 position, SceneObject** out = nullptr) {
        SceneObject* o = world.createObject(name);
        o->setPosition(position);
        if (out) *out = o;
        return o->add<C>();
    }
    BoxCollider* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        SceneObject* o = world.createObject(name);
        o->setPosition(position);
        auto* c = o->add<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        // The collider was added before its size and trigger flag were set, so it has to be
        // rebuilt to take them on.
        c->rebuild();
        return c;
    }
    // A dynamic sphere, left to fall from `position`.
    SceneObject* ball(const std::string& name, glm::vec3 position, float radius) {
        SceneObject* o = nullptr;
        auto* sphere = addWith<SphereCollider>(name, position, &o);
        sphere->radius = radius;
        sphere->rebuild();
        o->add<RigidBody>();
        return o;
    }
    // A 40 x 40 floor whose top is at y = 0.
    BoxCollider* floor() { return box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number doesn't lose one: run(0.05) is 3 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.frame(1.0 / 60);
    }

    // Must stay above physics: members are initialised in this order, and installPhysics needs a
    // finished world.
    World world;
    Physics& physics;
};

}  // namespace wg::physics_test
