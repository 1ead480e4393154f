// The designers' tools: the debug shapes gathered each frame they are on, one field saved into a
// large scene file, and hot reload's look at a scene's files when nothing changed.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/world.h"
#include "engine/nav/nav_walkable.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/register_physics.h"
#include "engine/scenefile/field_saver.h"
#include "engine/scenefile/json_text_edit.h"
#include "engine/scenefile/scene_file.h"
#ifdef WG_HAVE_DESKTOP
#include "app/desktop/window/debug_shape_pass.h"
#include "app/desktop/window/hot_reload.h"
#endif

namespace {

namespace fs = std::filesystem;

void registerOnce() {
    static bool done = (wg::registerPhysicsComponents(wg::TypeRegistry::global()), true);
    (void)done;
}

fs::path benchDir(const std::string& tag) {
    fs::path dir = fs::temp_directory_path() / ("wg_tools_bench_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
    return dir;
}

// A scene of `count` objects laid out one value a line, as the game's files are, each with a box
// collider; every tenth an instance of one of 50 prefabs.
std::string bigScene(int count) {
    wg::Json objects = wg::Json::array();
    for (int i = 0; i < count; ++i) {
        wg::Json o = {{"name", "Prop" + std::to_string(i)}, {"position", {i % 100, 0, i / 100}}};
        if (i % 10 == 0) o["prefab"] = "Piece" + std::to_string(i / 10 % 50);
        else
            o["components"] = {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 2, 1}}, {"isTrigger", i % 7 == 0}}}}};
        objects.push_back(o);
    }
    return wg::Json{{"name", "Big"}, {"objects", objects}}.dump(2) + "\n";
}

void writeBigAssets(const fs::path& dir, int count) {
    std::ofstream(dir / "scenes/Big.json") << bigScene(count);
    for (int p = 0; p < 50; ++p)
        std::ofstream(dir / ("prefabs/Piece" + std::to_string(p) + ".json"))
            << wg::Json{{"name", "Piece"}, {"components", {{{"type", "BoxCollider"}}}}}.dump(2) << "\n";
}

// One value changed in the text of a 10 000-object scene (about 2 MB), the rest kept byte for byte.
void BM_JsonTextEditOneValue(benchmark::State& state) {
    const std::string text = bigScene(10000);
    const std::vector<wg::JsonStep> path = {wg::JsonStep::of("objects"), wg::JsonStep::at(9999),
                                            wg::JsonStep::of("components"), wg::JsonStep::at(0),
                                            wg::JsonStep::of("fields"), wg::JsonStep::of("size")};
    for (auto _ : state) {
        wg::JsonTextEdit edit(text);
        std::string error;
        benchmark::DoNotOptimize(edit.set(path, wg::Json::array({2, 2, 2}), error));
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonTextEditOneValue)->Unit(benchmark::kMillisecond);

// The inspector's Save into that scene: the field's file found, read, edited, checked and written.
void BM_SaveFieldInBigScene(benchmark::State& state) {
    registerOnce();
    fs::path dir = benchDir("save");
    writeBigAssets(dir, 10000);
    int size = 1;
    for (auto _ : state) {
        wg::FieldSave saved = wg::saveField(dir.string(), "Big", "/Prop9999", "BoxCollider", "size",
                                            wg::Json::array({1, ++size % 5 + 1, 1}));
        if (!saved.error.empty()) state.SkipWithError(saved.error.c_str());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveFieldInBigScene)->Unit(benchmark::kMillisecond);

#ifdef WG_HAVE_DESKTOP
// Every debug shape of a world of `colliders` boxes (one in seven a trigger) on a navigation mesh.
void BM_CollectDebugLines(benchmark::State& state) {
    wg::World world;
    wg::installPhysics(world);
    wg::Navigation& nav = wg::installNavigation(world);
    wg::SceneObject* ground = world.createObject("Ground");
    ground->setPosition({50, -0.5f, 50});
    auto* floor = ground->add<wg::BoxCollider>();
    floor->size = {120, 1, 120};
    floor->rebuild();
    ground->add<wg::NavWalkable>();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        wg::SceneObject* o = world.createObject("Post");
        o->setPosition({float(i % 100), 1, float(i / 100 % 100)});
        auto* box = o->add<wg::BoxCollider>();
        box->size = {0.3f, 2, 0.3f};
        box->isTrigger = i % 7 == 0;
        box->rebuild();
    }
    nav.rebuild("Bench");
    const wg::DebugShapeToggles all{true, true, true, true};
    std::vector<wg::DebugLine> lines;
    for (auto _ : state) {
        lines.clear();
        wg::collectDebugLines(world, all, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_CollectDebugLines)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Hot reload's once-a-second look at a scene and the 50 prefabs it names, nothing changed.
void BM_HotReloadLook(benchmark::State& state) {
    registerOnce();
    fs::path dir = benchDir("reload");
    writeBigAssets(dir, 1000);
    wg::World world;
    world.setSceneSource(wg::makeSceneSource(dir.string()));
    world.loadSceneNow("Big");
    wg::HotReload reload(dir.string(), 0.0);
    reload.update(world, 0);
    double now = 0;
    for (auto _ : state) benchmark::DoNotOptimize(reload.update(world, now += 1));
    state.counters["files"] = static_cast<double>(reload.watched().size());
    fs::remove_all(dir);
}
BENCHMARK(BM_HotReloadLook)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace
