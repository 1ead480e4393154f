/*
 * Builds a world that is ready to run and moves it on by whole frames. Time is handled as a frame
 * count at a fixed delta, so the same seconds at the same rate give the same number of frames. The
 * world owns the store through its service list, and the plain store pointer kept here is valid
 * only as long as the world.
 */
#include "app/game.h"

#include <cmath>

#include "ads/ad_sdk_service.h"
#include "app/register_all.h"
#include "engine/components/engine_components.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics.h"
#include "engine/reflect/registry.h"
#include "engine/render/render_settings.h"
#include "engine/scenefile/scene_file.h"
#include "engine/terrain/terrain.h"

namespace wg {

Game::Game(const GameConfig& config) : config_(config), world_(std::make_unique<World>(config.seed)) {
    registerAllScripts(TypeRegistry::global());
    installEngineServices(*world_);
    installPhysics(*world_);
    installNavigation(*world_);
    installTerrain(*world_, config_.assetsDir);
    installAdSdk(*world_);
    World* w = world_.get();
    auto opened = SavedStore::open(config_.savePath, [w](const std::string& line) { w->log().error(line); });
    store_ = &world_->provide<SavedStore>(std::make_shared<SavedStore>(std::move(opened.store)));
    // Values the disk had no room for are tried again every few seconds, not only at the next write.
    world_->addPhaseHandler(FramePhase::EndOfFrame, [w, store = store_, next = 0.0]() mutable {
        // next moves on only when a retry is made, so a first retry is immediate and later ones
        // are at least five real seconds apart: after one at 12.0, none before 17.0.
        if (!store->hasUnsavedValues() || w->time().realTime() < next) return;
        next = w->time().realTime() + 5.0;
        store->retryUnsaved();
    });
    world_->setSceneSource(makeSceneSource(config_.assetsDir, applyRenderSettings));
}

Game::~Game() = default;

void Game::runFrames(long long count) {
    for (long long i = 0; i < count; ++i) {
        world_->frame(frameDelta());
        if (frameObserver_) frameObserver_();
    }
}

void Game::runFor(double seconds) {
    runFrames(framesFor(seconds, config_.fps));
}

// Rounds up to whole frames: 0.51 s at 60 fps is 30.6, which gives 31.
long long Game::framesFor(double seconds, int fps) {
    // The small allowance keeps 0.5 s at 60 fps at 30 frames despite rounding.
    return seconds <= 0 ? 0 : static_cast<long long>(std::ceil(seconds * fps - 1e-6));
}

}  // namespace wg
