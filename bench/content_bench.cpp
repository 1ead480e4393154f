// The game's content as a player meets it: loading the play scene with its sixteen levels, and
// one frame of each level played headless (the figure that says how much faster than real time
// a level simulates).
#include <benchmark/benchmark.h>

#include <string>

#include "app/game.h"
#include "app/register_all.h"
#include "app/scenario/temp_dir.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "level/game_manager.h"
#include "platform/character/health.h"
#include "progress/keys.h"

namespace wg {
namespace {

constexpr int kFps = 60;

// The game reads its scenes with every script type registered.
GameConfig configWithScripts(const std::string& savePath) {
    registerAllScripts(TypeRegistry::global());
    return GameConfig{WG_ASSETS_DIR, savePath, 1, kFps};
}

struct PlayScene {
    TempDir dir;
    Game game;

    explicit PlayScene(int levelNumber) : game(configWithScripts(dir.path() + "/store.db")) {
        game.store().setInt(keys::Level_Number, levelNumber);
    }
    bool load() {
        if (!game.world().loadSceneNow("GamePlay")) return false;
        game.runFrames(1);  // the first frame shows the level and builds its navigation mesh
        return true;
    }
};

// Reading the scene and its prefabs, creating every object of the sixteen levels, and the first
// frame, which shows one level and builds its navigation mesh.
void BM_LoadGamePlay(benchmark::State& state) {
    PlayScene play(1);
    for (auto _ : state)
        if (!play.load()) state.SkipWithError("the play scene did not load");
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

// The measured frame, out of line so that a profiler can collect only the frames, not the load
// (callgrind --toggle-collect='*playMeasuredFrame*').
[[gnu::noinline]] void playMeasuredFrame(Game& game, gameManager* manager) {
    if (manager) manager->gameTime = 1e6f;
    game.runFrames(1);
}

// One frame of a level with nobody at the controls. The ranger is made unkillable and the clock
// stopped, so that the level keeps all its creatures busy for the whole measure instead of ending.
// "realtime" is simulated seconds per second of wall time.
void BM_PlayLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    PlayScene play(level);
    if (!play.load()) {
        state.SkipWithError("the play scene did not load");
        return;
    }
    World& world = play.game.world();
    if (SceneObject* ranger = world.findPath("/LevelParent/Level" + std::to_string(level) + "/Player"))
        if (auto* health = ranger->get<Health>()) health->maxHealth = health->currentHealth = 1e9f;
    gameManager* manager = world.findComponent<gameManager>();
    for (auto _ : state) playMeasuredFrame(play.game, manager);
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / kFps, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayLevel)->DenseRange(1, 16)->Unit(benchmark::kMicrosecond);
// The busiest levels for a fixed 3,000 frames (50 s of play) after the load: the same frames in
// every run, for counting a frame's instructions under callgrind.
BENCHMARK(BM_PlayLevel)
    ->Name("BM_PlayLevelFixed")
    ->Arg(7)
    ->Arg(9)
    ->Arg(10)
    ->Arg(15)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace wg
