/*
 * Measures what a physics step and a character move cost, once directly on PhysicsWorld with body
 * descriptions and once through scene objects with colliders, components and scripts. Each
 * benchmark builds its level before the timed loop from a fixed random seed, so repeated runs meet
 * the same layout, and then advances a simulated clock by kStep per iteration. The trigger
 * benchmarks drive their movers along the paths of circlePoint; the character benchmarks walk
 * along a slowly turning heading and return to the start when they near the edge of the floor.
 * Event and hit totals are divided by the iteration count, so the counters do not grow with the
 * length of a run.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/core/world.h"
#include "engine/physics/character_mover.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace wg {
namespace {

// Simulated seconds per iteration, 50 steps to a second; it has no link to the time the benchmark
// measures.
constexpr float kStep = 0.02f;
const glm::quat kIdentity(1, 0, 0, 0);

// Takes half extents, unlike addBox below, which takes full sizes: the floor is {60, 0.5, 60} here
// and {120, 1, 120} there. Centred at y = -0.5, either one has its top at y = 0.
BodyDesc box(glm::vec3 position, glm::vec3 halfExtents, BodyKind kind, bool trigger = false) {
    BodyDesc desc;
    desc.shape = ShapeDesc::box(halfExtents);
    desc.kind = kind;
    desc.isTrigger = trigger;
    desc.position = position;
    return desc;
}

// The index picks one of ten radii from 5 to 41 and a starting angle, and time turns the point at
// 0.5 radians a second. Index 13 at time 0 gives radius 5 + 3 * 4 = 17 and angle 9.1. The largest
// radius, 41, keeps the movers on the floor and within the area where the triggers are scattered.
glm::vec3 circlePoint(int index, float time) {
    const float radius = 5.0f + static_cast<float>(index % 10) * 4.0f;
    const float angle = static_cast<float>(index) * 0.7f + time * 0.5f;
    return {radius * std::cos(angle), 1.0f, radius * std::sin(angle)};
}

// 200 trigger volumes over a 100 x 100 area and 50 colliders moving through them; the range
// argument picks kinematic colliders moved by pose (0) or dynamic ones pushed by velocity (1).
void BM_StepWithTriggers(benchmark::State& state) {
    const bool dynamic = state.range(0) == 1;
    PhysicsWorld world;
    world.createBody(box({0, -0.5f, 0}, {60, 0.5f, 60}, BodyKind::Static));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-45.0f, 45.0f);
    for (int i = 0; i < 200; ++i) {
        world.createBody(box({spread(random), 1.0f, spread(random)}, {2, 1, 2}, BodyKind::Static, true));
    }
    std::vector<BodyId> movers;
    for (int i = 0; i < 50; ++i) {
        BodyDesc desc =
            box(circlePoint(i, 0), glm::vec3(0.4f), dynamic ? BodyKind::Dynamic : BodyKind::Kinematic);
        // Replaces the box shape set by the helper, so the 0.4 half extents above have no effect;
        // the position and the body kind are kept.
        desc.shape = ShapeDesc::capsule(0.4f, 1.8f);
        movers.push_back(world.createBody(desc));
    }
    float time = 0;
    size_t events = 0;
    for (auto _ : state) {
        time += kStep;
        for (size_t i = 0; i < movers.size(); ++i) {
            if (dynamic) {
                // Aims at the point one step ahead and divides the gap by the step length, so that
                // one step at this velocity would cover it: a gap of 0.1 becomes 5 units a second.
                // The vertical velocity is passed back unchanged, which leaves falling and floor
                // contact to the simulation.
                glm::vec3 towards =
                    circlePoint(static_cast<int>(i), time + kStep) - world.pose(movers[i]).position;
                world.setLinearVelocity(
                    movers[i], {towards.x / kStep, world.linearVelocity(movers[i]).y, towards.z / kStep});
            } else {
                world.setPose(movers[i], circlePoint(static_cast<int>(i), time), kIdentity);
            }
        }
        world.step(kStep);
        events += world.triggerEvents().size();
    }
    state.counters["triggerEventsPerStep"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_StepWithTriggers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One character move per iteration through a level of 500 static boxes on a floor.
void BM_CharacterMove(benchmark::State& state) {
    PhysicsWorld world;
    world.createBody(box({0, -0.5f, 0}, {60, 0.5f, 60}, BodyKind::Static));
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    for (int i = 0; i < 500; ++i) {
        // Half extents are drawn first because half.y is also the centre height: a box with half.y
        // = 0.8 spans y = 0 to 1.6 and stands on the floor. Braced lists evaluate from left to
        // right, so the order of the random draws is fixed.
        const glm::vec3 half{size(random), size(random), size(random)};
        world.createBody(box({spread(random), half.y, spread(random)}, half, BodyKind::Static));
    }
    CharacterDesc desc;
    desc.position = {0, 1.02f, 0};
    CharacterId character = world.createCharacter(desc);
    // A small downward move before timing, so the first measured move does not start from a
    // character that has never moved.
    world.move(character, {0, -0.01f, 0});
    float time = 0;
    size_t hits = 0;
    for (auto _ : state) {
        time += kStep;
        // A unit vector turning at 0.3 radians a second. Scaled by 0.12 per 0.02 s step it means 6
        // units a second, so an unhindered walk would be a circle of radius 6 / 0.3 = 20. The
        // slight downward part of each move presses the character towards the floor.
        const glm::vec3 heading{std::cos(time * 0.3f), 0, std::sin(time * 0.3f)};
        const MoveResult& result = world.move(character, heading * 0.12f + glm::vec3(0, -0.01f, 0));
        hits += result.hits.size();
        benchmark::DoNotOptimize(result.isGrounded);
        // Corners bend the walk; keep it on the level.
        const glm::vec3 position = world.characterPosition(character);
        // The limit of 45 leaves a margin to the floor's edge at 60. The way back and its settling
        // move are untimed, and time is not reset, so the walk leaves the start with a new
        // heading.
        if (std::abs(position.x) > 45.0f || std::abs(position.z) > 45.0f) {
            state.PauseTiming();
            world.setCharacterPosition(character, desc.position);
            world.move(character, {0, -0.01f, 0});
            state.ResumeTiming();
        }
    }
    state.counters["hitsPerMove"] =
        benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

// Counts the trigger events a volume's script hears, so that delivery is part of the cost.
class VolumeScript : public ScriptComponent {
  public:
    // All three callbacks count alike: an enter, three dwells and an exit add up to 5.
    size_t heard = 0;
    void onTriggerEnter(Collider&) override { ++heard; }
    void onTriggerDwell(Collider&) override { ++heard; }
    void onTriggerExit(Collider&) override { ++heard; }
};

// The component is added first and its fields are set afterwards, so rebuild has to come last to
// work from the final size and trigger flag.
BoxCollider* addBox(World& world, glm::vec3 position, glm::vec3 size, bool trigger) {
    SceneObject* o = world.createObject("Box");
    o->setPosition(position);
    auto* c = o->add<BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    c->rebuild();
    return c;
}

// The same level as BM_StepWithTriggers, built from scene objects: 200 trigger volumes with a
// script each, 50 kinematic capsules that scripts move through their transform; one iteration is
// one Physics::step (sync, step, write-back, delivery to the scripts of both objects).
void BM_GlueStepWithTriggers(benchmark::State& state) {
    World world;
    Physics& physics = installPhysics(world);
    addBox(world, {0, -0.5f, 0}, {120, 1, 120}, false);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> spread(-45.0f, 45.0f);
    std::vector<VolumeScript*> volumes;
    for (int i = 0; i < 200; ++i) {
        // The same seed, range and order of draws as in BM_StepWithTriggers give the same centres,
        // and the full size {4, 2, 4} matches the half extents {2, 1, 2} used there.
        BoxCollider* c = addBox(world, {spread(random), 1.0f, spread(random)}, {4, 2, 4}, true);
        volumes.push_back(c->object().add<VolumeScript>());
    }
    std::vector<SceneObject*> movers;
    for (int i = 0; i < 50; ++i) {
        SceneObject* o = world.createObject("Mover");
        o->setPosition(circlePoint(i, 0));
        auto* capsule = o->add<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 1.8f;
        capsule->rebuild();
        o->add<RigidBody>()->isKinematic = true;
        movers.push_back(o);
    }
    float time = 0;
    for (auto _ : state) {
        time += kStep;
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->setPosition(circlePoint(static_cast<int>(i), time));
        // Runs once after every mover has its new position, so a single step handles all 50 moves.
        physics.step(kStep);
    }
    // Summed after the loop, so only the counting inside the callbacks is part of the measured
    // time.
    size_t heard = 0;
    for (auto* v : volumes) heard += v->heard;
    state.counters["scriptEventsPerStep"] =
        benchmark::Counter(static_cast<double>(heard) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_GlueStepWithTriggers)->Unit(benchmark::kMicrosecond);

// CharacterMover::move through a level of 500 static box colliders on a floor.
void BM_GlueCharacterMove(benchmark::State& state) {
    World world;
    installPhysics(world);
    addBox(world, {0, -0.5f, 0}, {120, 1, 120}, false);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-50.0f, 50.0f);
    // Full sizes, twice the half extents drawn in BM_CharacterMove. With the same seed and draw
    // order the boxes match that level, which makes the two results comparable.
    std::uniform_real_distribution<float> size(0.4f, 3.0f);
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 s{size(random), size(random), size(random)};
        addBox(world, {spread(random), s.y * 0.5f, spread(random)}, s, false);
    }
    SceneObject* hero = world.createObject("Hero");
    hero->setPosition({0, 1.02f, 0});
    auto* mover = hero->add<CharacterMover>();
    mover->move({0, -0.01f, 0});
    float time = 0;
    for (auto _ : state) {
        time += kStep;
        const glm::vec3 heading{std::cos(time * 0.3f), 0, std::sin(time * 0.3f)};
        benchmark::DoNotOptimize(mover->move(heading * 0.12f + glm::vec3(0, -0.01f, 0)).isGrounded);
        const glm::vec3 position = hero->position();
        if (std::abs(position.x) > 45.0f || std::abs(position.z) > 45.0f) {
            state.PauseTiming();
            // The character goes back by way of its scene object, and the small move that follows
            // is kept out of the timing as well.
            hero->setPosition({0, 1.02f, 0});
            mover->move({0, -0.01f, 0});
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GlueCharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wg
