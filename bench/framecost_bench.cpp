// What a frame costs as a level grows: copies of the archers' valley with more and more creatures,
// a crowd of soldiers and wolves bunched together, a level of static triggers that nothing touches,
// and many scripted objects that move every frame (the swaying props).
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/register_all.h"
#include "app/scenario/temp_dir.h"
#include "engine/components/engine_components.h"
#include "engine/core/world.h"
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

// Copies of `original` placed under its parent, each moved by `offset(i)` from it.
template <class Offset>
void copyAround(World& world, SceneObject& original, int copies, Offset offset) {
    for (int i = 0; i < copies; ++i) {
        SceneObject* copy = world.instantiate(original, original.parent());
        copy->setPosition(original.position() + offset(i));
    }
}

// The valley with its two archers and guard, and copies of them until it holds `creatures`; the
// copies walk and watch from points spread over the valley floor (6 units apart on a grid).
void BM_ValleyWithCreatures(benchmark::State& state) {
    const int creatures = static_cast<int>(state.range(0));
    PlayScene play(kValley);
    if (!play.load()) {
        state.SkipWithError("the play scene did not load");
        return;
    }
    SceneObject* valley = play.level(kValley);
    std::vector<SceneObject*> originals = {valley->find("Valley/Archers/WestArcher"),
                                           valley->find("Valley/Archers/EastArcher"),
                                           valley->find("Valley/Guard")};
    for (SceneObject* o : originals)
        if (!o) {
            state.SkipWithError("the valley's creatures were not found");
            return;
        }
    for (int i = 3; i < creatures; ++i) {
        SceneObject& original = *originals[static_cast<size_t>(i % 3)];
        const int spot = i / 3;
        copyAround(play.world(), original, 1, [spot](int) {
            return glm::vec3(static_cast<float>((spot % 4) * 6 - 9), 0.0f,
                             static_cast<float>((spot / 4) * 6 % 60));
        });
    }
    play.holdTheLevel(kValley);
    play.frame();
    for (auto _ : state) play.frame();
    state.counters["creatures"] = creatures;
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / kFps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ValleyWithCreatures)
    ->Arg(3)
    ->Arg(6)
    ->Arg(12)
    ->Arg(24)
    ->Arg(48)
    ->Arg(96)
    ->Arg(192)
    ->Unit(benchmark::kMicrosecond);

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
    for (auto _ : state) play.frame();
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
        o->add<MovementController>()->moveY = true;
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
    ->Unit(benchmark::kMicrosecond);

// The floor under BM_MovingScriptedObjects/N/0: the same cache lines, laid out as the pools lay
// them out, read and written with no work at all. Each prop's script line (the last of its slot)
// has a float advanced, and its object's pose line six floats written; then the walk reads each
// renderer's first line and, through it, the pose line again.
void BM_PropMemoryFloor(benchmark::State& state) {
    constexpr size_t kLine = 64;
    const auto slot = [](size_t size) { return (size + kLine - 1) / kLine * kLine; };
    const size_t n = static_cast<size_t>(state.range(0));
    const size_t scriptSlot = slot(sizeof(MovementController)), objectSlot = slot(sizeof(SceneObject)),
                 rendererSlot = slot(sizeof(MeshRenderer));
    struct Line {
        alignas(64) float f[16];
    };
    std::vector<Line> scripts(n * scriptSlot / kLine), objects(n * objectSlot / kLine),
        renderers(n * rendererSlot / kLine);
    std::vector<Line*> tickList(n), drawList(n);
    for (size_t i = 0; i < n; ++i) {
        tickList[i] = &scripts[(i + 1) * scriptSlot / kLine - 1];
        drawList[i] = &renderers[i * rendererSlot / kLine];
        Line* pose = &objects[i * objectSlot / kLine + 1];
        std::memcpy(&tickList[i]->f[2], &pose, sizeof pose);  // the script's object
        std::memcpy(&drawList[i]->f[2], &pose, sizeof pose);  // the renderer's object
    }
    for (auto _ : state) {
        for (Line* script : tickList) {
            script->f[0] += 0.02f;
            Line* pose;
            std::memcpy(&pose, &script->f[2], sizeof pose);
            for (int k = 0; k < 3; ++k) pose->f[9 + k] = pose->f[12 + k] = script->f[0];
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
