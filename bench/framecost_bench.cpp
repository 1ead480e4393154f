// What a frame costs as a level grows: copies of the archers' valley with more and more creatures,
// a crowd of soldiers and wolves bunched together, a level of static triggers that nothing touches,
// and many scripted objects that move every frame (the swaying props).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/register_all.h"
#include "app/scenario/temp_dir.h"
#include "creatures/archer_enemy_ai.h"
#include "creatures/nav_way_points.h"
#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/reflect/registry.h"
#include "engine/render/mesh_renderer.h"
#include "environment/movement_controller.h"
#include "level/game_manager.h"
#include "platform/character/health.h"
#include "progress/keys.h"

namespace wg {
namespace {

constexpr int kFps = 60;
constexpr int kValley = 7;
// The spread copies of the valley's creatures start on a lattice this far apart.
constexpr float kSpreadSpacing = 4.5f;
constexpr float kLevelSide = 80.0f;     // the ground of the valley's level, 80 x 80 units
constexpr float kLongestDetour = 1.3f;  // a route's leg walked at most this much longer than straight
// Frames run before the valley's measure: the creatures set off, the guards near the ranger turn to
// it, and every measured frame is one of the level going on, however few a run takes.
constexpr int kSettleFrames = 120;

struct PlayScene {
    TempDir dir;
    Game game;

    explicit PlayScene(int levelNumber)
        : game([this] {
              registerAllScripts(TypeRegistry::global());
              return GameConfig{WG_ASSETS_DIR, dir.path() + "/store.db", 1, kFps};
          }()) {
        game.store().setInt(keys::Level_Number, levelNumber);
    }
    World& world() { return game.world(); }
    bool load() {
        if (!world().loadSceneNow("GamePlay")) return false;
        game.runFrames(1);
        return true;
    }
    SceneObject* level(int n) { return world().findPath("/LevelParent/Level" + std::to_string(n)); }
    // Keeps the level busy for the whole measure: an unkillable ranger and a clock that never ends.
    void holdTheLevel(int n) {
        if (SceneObject* ranger = world().findPath("/LevelParent/Level" + std::to_string(n) + "/Player"))
            if (auto* health = ranger->get<Health>()) health->maxHealth = health->currentHealth = 1e9f;
        manager = world().findComponent<gameManager>();
    }
    void frame() {
        if (manager) manager->gameTime = 1e6f;
        game.runFrames(1);
    }
    gameManager* manager = nullptr;
};

// One frame of the measure. Out of line, so that callgrind can count the measured frames alone
// (--toggle-collect='*measuredFrame*'), without the level's loading and first frames.
[[gnu::noinline]] void measuredFrame(PlayScene& play) {
    play.frame();
}

// Copies of `original` placed under its parent, each moved by `offset(i)` from it.
template <class Offset>
void copyAround(World& world, SceneObject& original, int copies, Offset offset) {
    for (int i = 0; i < copies; ++i) {
        SceneObject* copy = world.instantiate(original, original.parent());
        copy->setPosition(original.position() + offset(i));
    }
}

// The valley's patrolling creatures, the originals of every copy: its two archers and its guard.
std::vector<SceneObject*> valleyPatrollers(PlayScene& play) {
    SceneObject* valley = play.level(kValley);
    if (!valley) return {};
    std::vector<SceneObject*> originals = {valley->find("Valley/Archers/WestArcher"),
                                           valley->find("Valley/Archers/EastArcher"),
                                           valley->find("Valley/Guard")};
    for (SceneObject* o : originals)
        if (!o) return {};
    return originals;
}

void countFrames(benchmark::State& state, int creatures) {
    state.counters["creatures"] = creatures;
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / kFps, benchmark::Counter::kIsRate);
}

// The play scene loaded and the valley's patrollers found; empty, with the benchmark skipped, if not.
std::vector<SceneObject*> loadValley(benchmark::State& state, PlayScene& play) {
    if (!play.load()) {
        state.SkipWithError("the play scene did not load");
        return {};
    }
    std::vector<SceneObject*> originals = valleyPatrollers(play);
    if (originals.empty()) state.SkipWithError("the valley's creatures were not found");
    return originals;
}

// The rest of a valley benchmark once its creatures are in: the level held, its settling frames,
// then the measured frames.
void measureHeldValley(benchmark::State& state, PlayScene& play, int creatures) {
    play.holdTheLevel(kValley);
    for (int frame = 0; frame < kSettleFrames; ++frame) play.frame();
    for (auto _ : state) measuredFrame(play);
    countFrames(state, creatures);
}

// Run with --benchmark_repetitions, the fastest repetition besides the mean and median: on a shared
// machine the other tenants only ever add time, so the fastest is the nearest to the work alone.
double fastest(const std::vector<double>& times) {
    return times.empty() ? 0.0 : *std::min_element(times.begin(), times.end());
}

// The creature counts both valley benchmarks run at.
void creatureCounts(benchmark::internal::Benchmark* b) {
    for (int n : {3, 6, 12, 24, 48, 96, 192}) b->Arg(n);
    b->ComputeStatistics("min", fastest);
}

// The valley with its two archers and guard, and copies of them until it holds `creatures`, jammed:
// every copy walks its original's own waypoints, from a start on a grid over the valley floor (4
// columns 6 units apart, rows 6 units apart, wrapping after 10 rows), so the copies crowd the same
// few points and from 96 creatures on stand two to a spot. What a creature costs in a jam.
void BM_ValleyJammed(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    PlayScene play(kValley);
    const std::vector<SceneObject*> originals = loadValley(state, play);
    if (originals.empty()) return;
    for (int i = 3; i < creatures; ++i) {
        SceneObject& original = *originals[static_cast<size_t>(i % 3)];
        const int spot = i / 3;
        copyAround(play.world(), original, 1, [spot](int) {
            return glm::vec3(static_cast<float>((spot % 4) * 6 - 9), 0.0f,
                             static_cast<float>((spot / 4) * 6 % 60));
        });
    }
    measureHeldValley(state, play, creatures);
}
BENCHMARK(BM_ValleyJammed)->Apply(creatureCounts)->Unit(benchmark::kMicrosecond);

// The waypoints a patrolling creature walks round: an archer's or a soldier's.
std::vector<Ref<SceneObject>>* patrolRoute(SceneObject& creature) {
    if (auto* archer = creature.get<ArcherEnemyAI>()) return &archer->WayPoints;
    if (auto* soldier = creature.get<NavWayPoints>()) return &soldier->wayPoints;
    return nullptr;
}

bool walkableLeg(const NavMesh& mesh, glm::vec3 from, glm::vec3 to) {
    const NavPath path = mesh.findPath(from, to);
    return path.status == NavPathStatus::Complete &&
           path.length() <= kLongestDetour * glm::distance(from, to) + 0.5f;
}

bool onMesh(const NavMesh& mesh, glm::vec3 point) {
    glm::vec3 nearest{0.0f};
    return mesh.nearestPoint(point, nearest) &&
           glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(point.x, point.z)) < 0.25f;
}

// True when `creature` moved by `offset`, and its route with it, stands on the ground as the original
// does: its start and every point of its route on the mesh, and every leg (from the start, then round
// the loop) walkable without a detour, so that the moved route runs neither through a cliff nor round one.
bool routeFits(const NavMesh& mesh, const SceneObject& creature, const std::vector<Ref<SceneObject>>& route,
               glm::vec3 offset) {
    glm::vec3 from = creature.position() + offset;
    if (!onMesh(mesh, from)) return false;
    for (size_t k = 0; k <= route.size(); ++k) {
        const glm::vec3 to = route[k % route.size()]->position() + offset;
        if (!onMesh(mesh, to) || !walkableLeg(mesh, from, to)) return false;
        from = to;
    }
    return true;
}

// The places for the copies: a square lattice kSpreadSpacing apart over the level's ground, nearest
// to its middle first.
std::vector<glm::vec3> spreadSites(glm::vec3 middle) {
    std::vector<glm::vec3> sites;
    const int reach = static_cast<int>(std::ceil(kLevelSide / 2 / kSpreadSpacing));
    for (int i = -reach; i <= reach; ++i)
        for (int j = -reach; j <= reach; ++j)
            sites.push_back(middle +
                            glm::vec3(static_cast<float>(i), 0.0f, static_cast<float>(j)) * kSpreadSpacing);
    std::stable_sort(sites.begin(), sites.end(), [middle](glm::vec3 a, glm::vec3 b) {
        return glm::dot(a - middle, a - middle) < glm::dot(b - middle, b - middle);
    });
    return sites;
}

// The valley with its two archers and guard, and copies of them until it holds `creatures`, spread:
// each copy starts on a place of its own and walks its original's route moved with it, as a
// patrolling creature put into a level comes with its own route. The places are the lattice points
// of spreadSites, handed to the archers and the guard in turn, each copy taking the nearest free
// point where its moved route fits (routeFits), so the creatures cover a patch round the middle of
// the level that grows with their number at the same density, one to every kSpreadSpacing squared.
void BM_ValleyWithCreatures(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    PlayScene play(kValley);
    const std::vector<SceneObject*> originals = loadValley(state, play);
    if (originals.empty()) return;
    const Navigation* navigation = play.world().service<Navigation>();
    if (!navigation || !navigation->mesh()) {
        state.SkipWithError("the valley's navigation mesh was not found");
        return;
    }
    const NavMesh& mesh = *navigation->mesh();
    std::vector<const std::vector<Ref<SceneObject>>*> routes;
    glm::vec3 middle{0.0f};
    for (SceneObject* original : originals) {
        const std::vector<Ref<SceneObject>>* route = patrolRoute(*original);
        if (!route || route->empty() || !(*route)[0] || !(*route)[0]->parent()) {
            state.SkipWithError("a creature of the valley has no route");
            return;
        }
        routes.push_back(route);
        middle += original->position() * glm::vec3(1, 0, 1) / static_cast<float>(originals.size());
    }
    const std::vector<glm::vec3> sites = spreadSites(middle);
    // A lattice point as near an original as to its neighbours is the original's.
    std::vector<bool> taken(sites.size(), false);
    for (size_t site = 0; site < sites.size(); ++site)
        for (SceneObject* original : originals)
            if (glm::distance(sites[site], original->position() * glm::vec3(1, 0, 1)) < kSpreadSpacing / 2)
                taken[site] = true;
    enum class Fit : unsigned char { Unknown, Yes, No };
    std::vector<std::vector<Fit>> fits(originals.size(), std::vector<Fit>(sites.size(), Fit::Unknown));
    for (int i = 3; i < creatures; ++i) {
        const size_t kind = static_cast<size_t>(i % 3);
        SceneObject& original = *originals[kind];
        const std::vector<Ref<SceneObject>>& route = *routes[kind];
        const auto offsetTo = [&](size_t site) {
            return (sites[site] - original.position()) * glm::vec3(1, 0, 1);
        };
        size_t site = 0;
        for (; site < sites.size(); ++site) {
            if (taken[site]) continue;
            Fit& fit = fits[kind][site];
            if (fit == Fit::Unknown)
                fit = routeFits(mesh, original, route, offsetTo(site)) ? Fit::Yes : Fit::No;
            if (fit == Fit::Yes) break;
        }
        if (site == sites.size()) {
            state.SkipWithError("the level's ground has no room for another copy");
            return;
        }
        taken[site] = true;
        const glm::vec3 offset = offsetTo(site);
        SceneObject* copy = play.world().instantiate(original, original.parent());
        copy->setPosition(original.position() + offset);
        SceneObject& routeRoot = *route[0]->parent();
        SceneObject* movedRoute = play.world().instantiate(routeRoot, routeRoot.parent());
        movedRoute->setPosition(routeRoot.position() + offset);
        std::vector<Ref<SceneObject>> points;
        for (const Ref<SceneObject>& point : route) points.emplace_back(movedRoute->find(point->name()));
        *patrolRoute(*copy) = std::move(points);
    }
    measureHeldValley(state, play, creatures);
}
BENCHMARK(BM_ValleyWithCreatures)->Apply(creatureCounts)->Unit(benchmark::kMicrosecond);

// A hundred soldiers (the valley's guard) and a hundred wolves (the pasture's) bunched in a 30 x 30
// square of the valley, all within sight and hearing of each other.
void BM_BunchedSoldiersAndWolves(benchmark::State& state) {
    PlayScene play(kValley);
    if (!play.load()) {
        state.SkipWithError("the play scene did not load");
        return;
    }
    SceneObject* valley = play.level(kValley);
    SceneObject* guard = valley->find("Valley/Guard");
    SceneObject* wolf = play.world().findPath("/LevelParent/Level11/PastureWolf");
    if (!guard || !wolf) {
        state.SkipWithError("the guard or the wolf was not found");
        return;
    }
    const glm::vec3 centre = guard->position();
    auto square = [](int i) {
        return glm::vec3(static_cast<float>(i % 10) * 3 - 15, 0, static_cast<float>(i / 10) * 3 - 15);
    };
    copyAround(play.world(), *guard, 100, [&](int i) { return square(i); });
    for (int i = 0; i < 100; ++i) {
        SceneObject* copy = play.world().instantiate(*wolf, guard->parent());
        copy->setPosition(centre + square(i) + glm::vec3(1.5f, 0, 1.5f));
    }
    play.holdTheLevel(kValley);
    play.frame();
    for (auto _ : state) measuredFrame(play);
}
BENCHMARK(BM_BunchedSoldiersAndWolves)->Unit(benchmark::kMicrosecond);

// A level of `n` static trigger spheres on a grid that nothing moves or touches; one frame.
void BM_StaticTriggersUntouched(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    installEngineServices(world);
    installPhysics(world);
    for (int i = 0; i < n; ++i) {
        SceneObject* o = world.createObject("Trigger");
        o->setPosition({static_cast<float>(i % 100) * 5, 0, static_cast<float>(i / 100) * 5});
        auto* sphere = o->add<SphereCollider>();
        sphere->radius = 1.0f;
        sphere->isTrigger = true;
        sphere->rebuild();
    }
    world.frame(1.0 / kFps);
    for (auto _ : state) world.frame(1.0 / kFps);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StaticTriggersUntouched)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// `n` swaying props (MovementController), each with a renderer and, when the second argument is 1,
// a static box collider: the frame ticks them, each writes its transform, the physics step takes
// the collider over, and the draw walk reads every renderer's world matrix.
void BM_MovingScriptedObjects(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool withCollider = state.range(1) == 1;
    World world;
    installEngineServices(world);
    installPhysics(world);
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < n; ++i) {
        SceneObject* o = world.createObject("Buoy");
        o->setPosition({static_cast<float>(i % 100) * 4, 0, static_cast<float>(i / 100) * 4});
        renderers.push_back(o->add<MeshRenderer>());
        if (withCollider) {
            auto* box = o->add<BoxCollider>();
            box->size = glm::vec3(1.0f);
            box->rebuild();
        }
        o->add<MovementController>()->setMoves(false, true, false);
    }
    world.frame(1.0 / kFps);
    for (auto _ : state) {
        world.frame(1.0 / kFps);
        for (MeshRenderer* r : renderers) {
            glm::mat4x3 placed = r->object().worldAffine();  // read as the draw walk reads it
            benchmark::DoNotOptimize(placed);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MovingScriptedObjects)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->ComputeStatistics("min", fastest)
    ->Unit(benchmark::kMicrosecond);

// The floor under BM_MovingScriptedObjects/N/0: the same memory, laid out as the sway bank and the
// pools lay it out, read and written with no work at all. Each prop's bank entry (ten floats and
// its object, read from the last to the first, as the bank sways) has a float advanced, and its
// object's pose line three floats written; then the walk reads each renderer's first line and,
// through it, the pose line again.
void BM_PropMemoryFloor(benchmark::State& state) {
    constexpr size_t kLine = 64;
    const auto slot = [](size_t size) { return (size + kLine - 1) / kLine * kLine; };
    const size_t n = static_cast<size_t>(state.range(0));
    const size_t objectSlot = slot(sizeof(SceneObject)), rendererSlot = slot(sizeof(MeshRenderer));
    struct Line {
        alignas(64) float f[16];
    };
    struct BankEntry {
        float f[10];
        Line* pose;
    };
    std::vector<Line> objects(n * objectSlot / kLine), renderers(n * rendererSlot / kLine);
    std::vector<BankEntry> bank(n);
    std::vector<Line*> drawList(n);
    for (size_t i = 0; i < n; ++i) {
        drawList[i] = &renderers[i * rendererSlot / kLine];
        bank[i].pose = &objects[i * objectSlot / kLine + 1];
        std::memcpy(&drawList[i]->f[2], &bank[i].pose, sizeof(Line*));  // the renderer's object
    }
    for (auto _ : state) {
        for (auto entry = bank.rbegin(); entry != bank.rend(); ++entry) {
            const float phase = entry->f[0] += 0.02f;
            for (int k = 0; k < 3; ++k) entry->pose->f[9 + k] = phase;
        }
        for (Line* renderer : drawList) {
            Line* pose;
            std::memcpy(&pose, &renderer->f[2], sizeof pose);
            benchmark::DoNotOptimize(pose->f[9]);  // a read of the line, as the matrix read is
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_PropMemoryFloor)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wg
