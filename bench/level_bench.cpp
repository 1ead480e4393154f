// The level run's per-frame work: the countdown step with its display text, and a play-scene
// frame with a timed level and a task sequence.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/store/saved_store.h"
#include "engine/ui/text_label.h"
#include "level/countdown_text.h"
#include "level/game_manager.h"
#include "mission/task_controller.h"
#include "progress/keys.h"

namespace wg {
namespace {

void BM_CountdownText(benchmark::State& state) {
    float hundredths = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(countdownText(2, 7, hundredths));
        hundredths = hundredths > 90 ? 0 : hundredths + 1.7f;
    }
}
BENCHMARK(BM_CountdownText);

// One frame of a play scene: a timed level counting down, its label updated each frame.
void BM_PlaySceneFrame(benchmark::State& state) {
    World world;
    auto& store = world.provide(std::make_shared<SavedStore>(SavedStore::inMemory()));
    store.setInt(keys::Level_Number, 1);
    auto scene = std::make_unique<SceneObject>("Scene");
    auto* managerObject = new SceneObject("GameManager");
    scene->adoptChild(std::unique_ptr<SceneObject>(managerObject));
    auto* manager = managerObject->add<gameManager>();
    manager->gamePlayTime = managerObject->add<TextLabel>();
    auto* parent = new SceneObject("LevelParent");
    scene->adoptChild(std::unique_ptr<SceneObject>(parent));
    manager->LevelParent = parent;
    for (int i = 0; i < 16; ++i) {
        auto* level = new SceneObject("Level");
        parent->adoptChild(std::unique_ptr<SceneObject>(level));
        level->setActive(false);
        auto* mission = new SceneObject("Mission");
        level->adoptChild(std::unique_ptr<SceneObject>(mission));
        mission->add<TaskController>();
        manager->AllLevelsData.push_back({true, 1e9f, nullptr});
        manager->CoinsData.push_back({100, 50, 25});
    }
    world.addRoot(std::move(scene));
    for (auto _ : state) world.frame(1.0 / 60);
    benchmark::DoNotOptimize(manager->gameTime);
}
BENCHMARK(BM_PlaySceneFrame);

}  // namespace
}  // namespace wg
