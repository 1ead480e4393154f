// Scene-file loading: a generated scene of 10 000 objects (groups of plain objects with scripts,
// records and references, plus prefab instances with overrides).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/physics/physics.h"
#include "engine/physics/register_physics.h"
#include "engine/scenefile/scene_file.h"

namespace wg {
namespace {

// A plain record rather than a component; it appears only as an element of BenchMover's waves. The
// names given in describe are the keys that the generated JSON uses.
struct BenchWave {
    float time = 0;
    int count = 0;
    static void describe(Describe<BenchWave>& d) {
        d.field("time", &BenchWave::time);
        d.field("count", &BenchWave::count);
    }
};

// The default of 100 stays for actors and for the prefab's barrel, whose JSON names only the type.
// Props set 0 to 54, and the turret overrides set 7.
struct BenchHealth : ScriptComponent {
    int max = 100;
    static void describe(Describe<BenchHealth>& d) { d.field("max", &BenchHealth::max); }
};

// Covers the different kinds of field a loader has to handle: number, text, vector, list of
// records, object reference and component reference. The light scene sets only speed, label and
// target on its actors, so the other fields keep their defaults there.
struct BenchMover : ScriptComponent {
    float speed = 1;
    std::string label;
    glm::vec3 offset{0.0f};
    std::vector<BenchWave> waves;
    Ref<SceneObject> target;
    Ref<BenchHealth> health;
    static void describe(Describe<BenchMover>& d) {
        d.field("speed", &BenchMover::speed);
        d.field("label", &BenchMover::label);
        d.field("offset", &BenchMover::offset);
        d.field("waves", &BenchMover::waves);
        d.field("target", &BenchMover::target);
        d.field("health", &BenchMover::health);
    }
};

// Each group holds 1 + 55 + 26 + 9 * 2 = 100 objects, so 100 groups make the 10 000 of the
// benchmark names.
constexpr int kGroups = 100;

// Targets form a ring within the group: actor 0 points to actor 1, and actor 25 wraps round to
// actor 0. The 26 must equal the number of actors in generateScene, or some paths would name
// objects that do not exist. Nearly all targets stand later in the file than the actor that refers
// to them.
Json mover(const std::string& group, int i, bool heavy) {
    Json fields = {
        {"speed", 2.5}, {"label", "actor"}, {"target", group + "/Actor" + std::to_string((i + 1) % 26)}};
    if (heavy) {
        fields["offset"] = {1, 2, 3};
        fields["waves"] = {{{"time", 1}, {"count", 2}}, {{"time", 3}, {"count", 4}}};
        // Points at the actor's own health component; the part after # selects the component on
        // the object that the path names. This relies on generateScene giving every actor a
        // BenchHealth.
        fields["health"] = group + "/Actor" + std::to_string(i) + "#BenchHealth";
    }
    return {{"type", "BenchMover"}, {"fields", fields}};
}

// 100 groups of 100 objects: the group, 55 props with one component, 26 actors with two scripts
// and references, and 9 instances of a two-object prefab with an override. The heavy variant gives
// every actor more fields, records and a component reference.
std::string generateScene(bool heavy) {
    Json objects = Json::array();
    for (int g = 0; g < kGroups; ++g) {
        Json children = Json::array();
        std::string group = "/Group" + std::to_string(g);
        for (int i = 0; i < 55; ++i)
            children.push_back({{"name", "Prop" + std::to_string(i)},
                                {"position", {i, 0, g}},
                                {"components", {{{"type", "BenchHealth"}, {"fields", {{"max", i}}}}}}});
        for (int i = 0; i < 26; ++i)
            children.push_back({{"name", "Actor" + std::to_string(i)},
                                {"position", {i, 1, g}},
                                {"rotation", {0, i * 10, 0}},
                                {"components", {{{"type", "BenchHealth"}}, mover(group, i, heavy)}}});
        // The override finds the prefab's child by its name, Barrel, so that name has to match
        // kTurret. Each entry adds two objects to the scene.
        for (int i = 0; i < 9; ++i)
            children.push_back({{"prefab", "BenchTurret"},
                                {"name", "Turret" + std::to_string(i)},
                                {"overrides", {{"Barrel", {{"fields", {{"BenchHealth", {{"max", 7}}}}}}}}}});
        objects.push_back({{"name", "Group" + std::to_string(g)}, {"children", children}});
    }
    // Indented output, so the whitespace counts towards the bytes that are parsed.
    return Json{{"name", "Bench"}, {"objects", objects}}.dump(2);
}

// Here /Barrel is the child of the prefab's own root, whereas paths in the scene begin with a
// group. The health reference gives just the object, without a # part.
constexpr const char* kTurret = R"({"name": "BenchTurret",
  "components": [{"type": "BenchMover", "fields": {"target": "/Barrel", "health": "/Barrel"}}],
  "children": [{"name": "Barrel", "components": [{"type": "BenchHealth"}]}]})";

// Owns the files and texts that the benchmarks share. The process id in the directory name keeps
// simultaneous runs apart. Both scene texts are generated up front, but only the light one is
// written to disk; the heavy one is parsed from memory.
struct BenchAssets {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wg_scenefile_bench_" + std::to_string(::getpid()));
    std::string scene = generateScene(false);
    std::string heavyScene = generateScene(true);
    BenchAssets() {
        // The types are registered before any scene is parsed, under the same names that the JSON
        // gives as "type".
        TypeRegistry::global().add<BenchHealth>("BenchHealth");
        TypeRegistry::global().add<BenchMover>("BenchMover");
        std::filesystem::create_directories(dir / "prefabs");
        std::filesystem::create_directories(dir / "scenes");
        std::ofstream(dir / "prefabs" / "BenchTurret.json") << kTurret;
        std::ofstream(dir / "scenes" / "Bench.json") << scene;
    }
    ~BenchAssets() { std::filesystem::remove_all(dir); }
};

// Built on the first call, so it does not matter which benchmark runs first or which are filtered
// out. Later calls share the instance, and its directory is removed at normal program exit.
BenchAssets& assets() {
    static BenchAssets a;
    return a;
}

// Counts the object itself and everything below it, so a turret with its barrel gives 2.
size_t countObjects(const SceneObject& o) {
    size_t n = 1;
    for (auto& c : o.children()) n += countObjects(*c);
    return n;
}

void BM_ParseScene10k(benchmark::State& state) {
    BenchAssets& a = assets();
    const std::string& text = state.range(0) ? a.heavyScene : a.scene;
    size_t objects = 0;
    for (auto _ : state) {
        SceneFileResult r = parseSceneText(text, "scenes/Bench.json", a.dir.string());
        // A failed parse ends the run with its first error, so that the time of a failure is never
        // reported as a result.
        if (!r.ok()) {
            state.SkipWithError(r.errors.front().c_str());
            return;
        }
        // Starts again in each iteration, so the counter shows the objects of one scene and not
        // the sum over all iterations.
        objects = 0;
        for (auto& root : r.roots) objects += countObjects(*root);
        benchmark::DoNotOptimize(r.roots.data());
        state.PauseTiming();  // dropping the built scene is not part of loading it
        r = SceneFileResult();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ParseScene10k)->ArgName("heavy")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// From the file on disk into an empty live world, lifecycle included; tearing the world down is not timed.
void BM_LoadScene10kIntoWorld(benchmark::State& state) {
    BenchAssets& a = assets();
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        world->setSceneSource(makeSceneSource(a.dir.string()));
        state.ResumeTiming();
        if (!world->loadSceneNow("Bench")) {
            state.SkipWithError("the scene did not load");
            return;
        }
        benchmark::DoNotOptimize(world->roots().data());
        state.PauseTiming();
        // Destroyed here, while the timer is paused; left to the end of the scope, the teardown
        // would be timed.
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadScene10kIntoWorld)->Unit(benchmark::kMillisecond);

// One object carrying many box colliders loaded into a world with physics: every collider becomes
// a body as the object goes live. Spread: a wall of posts in rows, given in order; stacked: every
// collider left to fit the object, so all of them have the same bounds.
std::string collidersScene(int colliders, bool stacked) {
    // Spread colliders fill rows of 100 unit boxes whose faces touch: number 250 has its centre at
    // {50, 0, 2}, and 16000 colliders make 160 rows. Stacked ones carry no fields at all.
    Json components = Json::array();
    for (int i = 0; i < colliders; ++i)
        if (stacked)
            components.push_back({{"type", "BoxCollider"}});
        else
            components.push_back({{"type", "BoxCollider"},
                                  {"fields", {{"size", {1, 1, 1}}, {"center", {i % 100, 0, i / 100}}}}});
    return Json{{"name", "Wall"}, {"objects", {{{"name", "Wall"}, {"components", components}}}}}.dump();
}

void BM_LoadCollidersOnOneObject(benchmark::State& state) {
    BenchAssets& a = assets();
    registerPhysicsComponents(TypeRegistry::global());
    const int colliders = static_cast<int>(state.range(0));
    const bool stacked = state.range(1) != 0;
    const std::string name = "Wall" + std::to_string(colliders) + (stacked ? "Stacked" : "Spread");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the loop loads it.
    std::ofstream(a.dir / "scenes" / (name + ".json")) << collidersScene(colliders, stacked);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<World>();
        // Physics is installed before the load, because the colliders become bodies while the
        // object goes live.
        installPhysics(*world);
        world->setSceneSource(makeSceneSource(a.dir.string()));
        state.ResumeTiming();
        // Besides the load itself, this checks that every collider arrived, since a partly loaded
        // object would give a time that is too good. The test for empty roots has to precede the
        // access to the first one.
        if (!world->loadSceneNow(name) || world->roots().empty() ||
            world->roots()[0]->components().size() != static_cast<size_t>(colliders)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        benchmark::DoNotOptimize(world->roots().data());
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["colliders"] = colliders;
}
// Three sizes times two layouts give six runs.
BENCHMARK(BM_LoadCollidersOnOneObject)
    ->ArgNames({"colliders", "stacked"})
    ->ArgsProduct({{1000, 16000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wg
