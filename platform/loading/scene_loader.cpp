/*
 * Puts a wait before a scene load: load leaves the wanted name in requested_ and starts a routine
 * that takes it out when the wait ends. Whichever of the two empties requested_ does the loading,
 * so one request loads once.
 */
#include "platform/loading/scene_loader.h"

#include "engine/core/world.h"

namespace wg {

bool SceneLoader::load(const std::string& sceneName) {
    World* w = world();
    if (!w) return false;
    if (!World::validSceneName(sceneName)) {
        w->log().error("SceneLoader: \"" + sceneName + "\" is not a scene name");
        return false;
    }
    requested_ = sceneName;
    if (loading()) return true;  // the running wait loads the new name
    routine_ = startRoutine(showThenLoad());
    // A name still present means the routine has not taken it. A routine that finished at once has
    // emptied it, and loading again here would double the request.
    if (routine_ == 0 && !requested_.empty()) {  // inactive loader, or no wait at all
        std::string name = std::exchange(requested_, "");
        return w->loadScene(name);
    }
    return true;
}

TimedRoutine SceneLoader::showThenLoad() {
    if (SceneObject* panel = loadingPanel.get()) panel->setActive(true);
    if (displayTime > 0) co_await realSeconds(displayTime);
    // Read only after the wait, so the latest name asked for wins.
    std::string name = std::exchange(requested_, "");
    routine_ = 0;
    if (World* w = world(); w && !name.empty()) w->loadScene(name);
}

bool SceneLoader::loading() const {
    World* w = world();
    return routine_ && w && w->scheduler().running(routine_);
}

bool SceneLoader::loadThrough(World& world, const std::string& sceneName) {
    if (auto* loader = world.findComponent<SceneLoader>()) return loader->load(sceneName);
    return world.loadScene(sceneName);
}

}  // namespace wg
