#pragma once
// Game: one running game as the executable and the scenario runner use it: a world with every
// script type registered, the engine services installed, the saved store provided and the scenes
// read from the assets folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/store/saved_store.h"

namespace wg {

struct GameConfig {
    std::string assetsDir;
    std::string savePath;  // the saved store's file
    uint64_t seed = 1;
    int fps = 60;  // frames per second of real time, at a fixed frame delta
};

class Game {
  public:
    explicit Game(const GameConfig& config);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    World& world() { return *world_; }
    SavedStore& store() { return *store_; }
    const GameConfig& config() const { return config_; }
    double frameDelta() const { return 1.0 / config_.fps; }

    void runFrames(long long count);
    // Called after every frame that runFrames runs (the demo's story transcript watches so).
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }
    // Runs the frames that cover this much real time (at least one for any positive time).
    void runFor(double seconds);
    static long long framesFor(double seconds, int fps);

  private:
    GameConfig config_;
    std::unique_ptr<World> world_;
    SavedStore* store_ = nullptr;
    std::function<void()> frameObserver_;
};

}  // namespace wg
