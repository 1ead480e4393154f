#pragma once
// SceneLoader: the loading-screen scene loader. load(name) shows the designer's loading panel (if
// any) for displayTime seconds of real time, so that a paused game still gets there, then asks the
// world to load the scene (which happens at the start of the next frame).
#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"

namespace wg {

class World;

class SceneLoader : public ScriptComponent {
  public:
    Ref<SceneObject> loadingPanel;
    float displayTime = 0.5f;

    // Returns false (with an error line) for a name that is not a scene name. A loader whose own
    // object is inactive cannot show its panel and loads at once. A second load while one is under
    // way replaces the scene asked for.
    bool load(const std::string& sceneName);
    bool loading() const;  // a load is waiting out the display time
    const std::string& requestedScene() const { return requested_; }

    // Through the first active SceneLoader of the world, or straight to the world without one.
    static bool loadThrough(World& world, const std::string& sceneName);

    static void describe(Describe<SceneLoader>& d) {
        d.field("loadingPanel", &SceneLoader::loadingPanel);
        d.field("displayTime", &SceneLoader::displayTime);
        d.method("Load", &SceneLoader::loadMethod);
    }

  private:
    void loadMethod(std::string sceneName) { load(sceneName); }
    TimedRoutine showThenLoad();

    std::string requested_;
    RoutineId routine_ = 0;
};

}  // namespace wg
