// Navigation hot paths: building a 200 x 200 level, moving a crowd of 500 over it and following an
// obstacle that moves.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <random>
#include <vector>

#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_crowd.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace {

using namespace wg;

constexpr float kHalfLevel = 100.0f;
constexpr int kObstacles = 500;
constexpr int kAgents = 500;
constexpr float kFrame = 1.0f / 30.0f;

// Rocks, crates and huts scattered over open ground, the same every run.
NavMeshInput scatteredLevel(float half = kHalfLevel, int obstacles = kObstacles) {
    NavMeshInput input;
    input.walkableBoxes.push_back({{0, -0.5f, 0}, {half, 0.5f, half}});
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-half + 3, half - 3);
    std::uniform_real_distribution<float> size(0.4f, 2.5f);
    std::uniform_real_distribution<float> turn(0.0f, 3.14159f);
    for (int i = 0; i < obstacles; ++i) {
        const glm::vec3 box{size(random), size(random), size(random)};
        input.obstacleBoxes.push_back(
            {{place(random), box.y, place(random)}, box, glm::angleAxis(turn(random), glm::vec3(0, 1, 0))});
    }
    return input;
}

const std::shared_ptr<const NavMesh>& levelMesh() {
    static const std::shared_ptr<const NavMesh> mesh = NavMesh::build(scatteredLevel()).mesh;
    return mesh;
}

glm::vec3 randomPointOnMesh(const NavMesh& mesh, std::mt19937& random, float half = kHalfLevel) {
    std::uniform_real_distribution<float> place(-half + 2, half - 2);
    glm::vec3 point{0.0f};
    while (!mesh.nearestPoint({place(random), 0, place(random)}, point)) {
    }
    return point;
}

// A random point of the mesh at most `reach` from `from` along each axis.
glm::vec3 randomPointNear(const NavMesh& mesh, std::mt19937& random, glm::vec3 from, float reach,
                          float half) {
    const auto axis = [&](float at) {
        std::uniform_real_distribution<float> place(std::max(-half + 2, at - reach),
                                                    std::min(half - 2, at + reach));
        return place(random);
    };
    glm::vec3 point{0.0f};
    while (!mesh.nearestPoint({axis(from.x), 0, axis(from.z)}, point)) {
    }
    return point;
}

void BM_NavMeshBuildLevel(benchmark::State& state) {
    const NavMeshInput input = scatteredLevel();
    NavMeshBuildSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    int polygons = 0;
    for (auto _ : state) {
        const NavMeshBuildResult built = NavMesh::build(input, settings);
        if (!built.ok()) state.SkipWithError(built.error.c_str());
        polygons = built.ok() ? built.mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(built.mesh.get());
    }
    state.counters["polygons"] = polygons;
}
// 0 = one thread per core (at most 8); 1 = a single thread, as on a small machine.
BENCHMARK(BM_NavMeshBuildLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A crowd of agents each walking to a random point no further than `reach` away (0: anywhere on
// the level); arrivals are sent on somewhere else.
struct WalkingCrowd {
    NavCrowd crowd{levelMesh()};
    std::vector<NavAgentId> agents;
    std::mt19937 random{11};
    float reach;

    explicit WalkingCrowd(float reach, int count = kAgents) : reach(reach) {
        for (int i = 0; i < count; ++i) {
            agents.push_back(crowd.addAgent(randomPointOnMesh(crowd.mesh(), random)));
            crowd.setDestination(agents.back(), nextDestination(agents.back()));
        }
        for (int frame = 0; frame < 30; ++frame) crowd.update(kFrame);
    }

    glm::vec3 nextDestination(NavAgentId agent) {
        const glm::vec3 from = crowd.position(agent);
        for (;;) {
            const glm::vec3 to = randomPointOnMesh(crowd.mesh(), random);
            if (reach <= 0 || glm::distance(from, to) <= reach) return to;
        }
    }

    void sendOnArrivals() {
        for (NavAgentId agent : agents)
            if (crowd.hasReachedDestination(agent, 0.5f)) crowd.setDestination(agent, nextDestination(agent));
    }
    // The timed frames: each a crowd update; every 30th, untimed, sends the arrived agents on.
    void timeTrips(benchmark::State& state) {
        int frame = 0;
        for (auto _ : state) {
            crowd.update(kFrame);
            if (++frame % 30 == 0) {
                state.PauseTiming();
                sendOnArrivals();
                state.ResumeTiming();
            }
        }
    }
};

void BM_NavCrowdUpdate500(benchmark::State& state) {
    WalkingCrowd walking(static_cast<float>(state.range(0)));
    walking.timeTrips(state);
}
// Argument: how far each agent walks at most (0: anywhere on the level, about 100 units on average).
BENCHMARK(BM_NavCrowdUpdate500)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond);

// The crowd update alone with N agents on trips across the level, to see how it grows.
void BM_NavCrowdUpdate(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    WalkingCrowd walking(0, count);
    walking.timeTrips(state);
    // Time per agent and frame.
    state.counters["per_agent"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NavCrowdUpdate)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// What a frame costs when every agent's script also sets its destination and reads its
// remaining distance, as the creature scripts do each tick.
void BM_NavCrowdFrameWithAgentQueries500(benchmark::State& state) {
    WalkingCrowd walking(0);
    std::vector<glm::vec3> destinations;
    for (NavAgentId agent : walking.agents) destinations.push_back(walking.crowd.destination(agent));
    float sum = 0.0f;
    for (auto _ : state) {
        for (size_t i = 0; i < walking.agents.size(); ++i) {
            walking.crowd.setDestination(walking.agents[i], destinations[i]);
            sum += walking.crowd.remainingDistance(walking.agents[i]);
        }
        walking.crowd.update(kFrame);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_NavCrowdFrameWithAgentQueries500)->Unit(benchmark::kMillisecond);

// One boulder (3 x 2 x 3) moved back and forth between two places of the level, the touched tiles
// built again each time. Arg 0: both places well inside one tile each (two tiles per move: the one
// it leaves and the one it enters); arg 1: both places on a tile corner (four tiles each, up to eight).
void BM_NavMeshObstacleUpdate(benchmark::State& state) {
    const std::shared_ptr<NavMesh> mesh = NavMesh::build(scatteredLevel()).mesh;
    // Tiles are 19.2 wide from the level's edge (-100): corners at -100 + 19.2 k.
    const bool onCorners = state.range(0) == 1;
    const glm::vec3 a = onCorners ? glm::vec3(-3.2f, 1, -3.2f) : glm::vec3(-12.8f, 1, -12.8f);
    const glm::vec3 b = onCorners ? glm::vec3(16.0f, 1, 16.0f) : glm::vec3(6.4f, 1, 6.4f);
    const NavObstacleId boulder = mesh->addObstacle({a, {1.5f, 1, 1.5f}});
    mesh->updateObstacles();
    bool there = false;
    int tiles = 0;
    for (auto _ : state) {
        there = !there;
        mesh->moveObstacle(boulder, {there ? b : a, {1.5f, 1, 1.5f}});
        tiles = mesh->updateObstacles().tilesRebuilt;
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_NavMeshObstacleUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same move with 500 agents on trips across the level, then the crowd taking the change in
// (those whose way touched the rebuilt tiles plan afresh).
void BM_NavMeshObstacleUpdateWithCrowd500(benchmark::State& state) {
    const std::shared_ptr<NavMesh> mesh = NavMesh::build(scatteredLevel()).mesh;
    NavCrowdSettings settings;
    NavCrowd crowd(mesh, settings);
    std::mt19937 random(11);
    for (int i = 0; i < kAgents; ++i) {
        const NavAgentId id = crowd.addAgent(randomPointOnMesh(*mesh, random));
        crowd.setDestination(id, randomPointOnMesh(*mesh, random));
    }
    const glm::vec3 a{-12.8f, 1, -12.8f};
    const glm::vec3 b{6.4f, 1, 6.4f};
    const NavObstacleId boulder = mesh->addObstacle({a, {1.5f, 1, 1.5f}});
    mesh->updateObstacles();
    crowd.replanAfterMeshChange();
    bool there = false;
    for (auto _ : state) {
        there = !there;
        mesh->moveObstacle(boulder, {there ? b : a, {1.5f, 1, 1.5f}});
        mesh->updateObstacles();
        crowd.replanAfterMeshChange();
    }
}
BENCHMARK(BM_NavMeshObstacleUpdateWithCrowd500)->Unit(benchmark::kMillisecond);

void BM_NavMeshFindPath(benchmark::State& state) {
    const NavMesh& mesh = *levelMesh();
    std::mt19937 random(3);
    std::vector<std::pair<glm::vec3, glm::vec3>> trips;
    for (int i = 0; i < 64; ++i)
        trips.emplace_back(randomPointOnMesh(mesh, random), randomPointOnMesh(mesh, random));
    size_t next = 0;
    for (auto _ : state) {
        const auto& [from, to] = trips[next++ % trips.size()];
        benchmark::DoNotOptimize(mesh.findPath(from, to).corners.size());
    }
}
BENCHMARK(BM_NavMeshFindPath)->Unit(benchmark::kMicrosecond);

// The same level as scene objects: a walkable ground object and 500 box colliders.
// Physics is there too, as in the game: agents stand on the ground collider below their mesh point.
struct SceneLevel {
    World world;
    Physics& physics = installPhysics(world);
    Navigation& navigation = installNavigation(world);

    explicit SceneLevel(float half = kHalfLevel, int obstacles = kObstacles) {
        SceneObject* ground = world.createObject("Ground");
        ground->setPosition({0, -0.5f, 0});
        auto* floor = ground->add<BoxCollider>();
        floor->size = {2 * half, 1, 2 * half};
        floor->rebuild();
        ground->add<NavWalkable>();
        for (const NavBox& box : scatteredLevel(half, obstacles).obstacleBoxes) {
            SceneObject* rock = world.createObject("Rock");
            rock->setPosition(box.center);
            rock->setRotation(box.rotation);
            rock->add<BoxCollider>()->size = box.halfExtents * 2.0f;
        }
    }
};

// What a scene load adds to the mesh build: gathering the colliders from the scene.
void BM_NavigationSceneRebuild(benchmark::State& state) {
    SceneLevel level;
    level.navigation.buildSettings.buildThreads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (!level.navigation.rebuild("Bench")) state.SkipWithError(level.navigation.lastError().c_str());
    }
}
BENCHMARK(BM_NavigationSceneRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The navigation phase of frames with `count` agent components on their trips: settings and
// teleports taken over, the crowd update, positions and headings written back to the objects. Each
// agent heads for a point at most `reach` away along each axis (0: anywhere on the level). The crowd
// starts with room for 512 and grows while the agents are added, not during the frames.
void runNavigationFrames(benchmark::State& state, SceneLevel& level, int count, float half, float reach) {
    std::mt19937 random(11);
    level.navigation.rebuild("Bench");
    const NavMesh& mesh = *level.navigation.mesh();
    const auto sendOn = [&](NavAgent& agent) {
        agent.setDestination(reach > 0 ? randomPointNear(mesh, random, agent.object().position(), reach, half)
                                       : randomPointOnMesh(mesh, random, half));
    };
    std::vector<NavAgent*> agents;
    for (int i = 0; i < count; ++i) {
        SceneObject* o = level.world.createObject("Agent");
        o->setPosition(randomPointOnMesh(mesh, random, half));
        agents.push_back(o->add<NavAgent>());
    }
    for (NavAgent* agent : agents) sendOn(*agent);
    for (int frame = 0; frame < 30; ++frame) level.navigation.update(kFrame);
    // Arrivals are sent on now and then, so that the crowd walks all through the run however long.
    int frame = 0;
    for (auto _ : state) {
        level.navigation.update(kFrame);
        if (++frame % 30 == 0) {
            state.PauseTiming();
            for (NavAgent* agent : agents)
                if (agent->remainingDistance() < 0.5f) sendOn(*agent);
            state.ResumeTiming();
        }
    }
    // Time per agent and frame.
    state.counters["per_agent"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// N agents on trips across the 200 x 200 level: the more agents, the more crowded it is.
void BM_NavigationFrame(benchmark::State& state) {
    SceneLevel level;
    runNavigationFrames(state, level, static_cast<int>(state.range(0)), kHalfLevel, 0.0f);
}
BENCHMARK(BM_NavigationFrame)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// N agents as crowded as 500 on the 200 x 200 level: the level grows with them (its side with the
// square root of N, with 500 boxes for every 500 agents), each agent bound for a point at most 100
// away along each axis.
void BM_NavigationFrameSameCrowding(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float half = kHalfLevel * std::sqrt(static_cast<float>(count) / kAgents);
    SceneLevel level(half, kObstacles * count / kAgents);
    runNavigationFrames(state, level, count, half, kHalfLevel);
}
BENCHMARK(BM_NavigationFrameSameCrowding)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
