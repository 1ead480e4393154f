#pragma once
// LiveEditor: the live inspector of the desktop window (F1; off until asked for): the scene tree with its
// active and inactive objects, the selected object's components with every reflected field shown
// and editable as the scene file writes it (JSON), the saved store's keys and values, pause, a
// one-frame step and the time scale, and the log with a filter. It works from the reflection the
// scene files use, so no class needs inspector code of its own.
#include <SDL2/SDL.h>

#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace wg {

class World;
class SceneObject;

class LiveEditor {
  public:
    bool shown() const { return shown_; }
    void toggle() { shown_ = !shown_; }
    // Asked once per frame by the frame loop: whether the world's frame is held (paused, and no
    // step asked for). A step lets exactly one frame through.
    bool holdsFrame();
    // Whether a key event is the inspector's (it is typing into a field), not the game's.
    bool takesKey(const SDL_Event& e) const;
    // Between ImGui::NewFrame and ImGui::Render; draws nothing while hidden.
    void draw(World& world);

    // Writes a field of the first component of that type on the object from its scene-file form
    // (JSON text). Returns what went wrong, or an empty text; a success is logged.
    static std::string setField(World& world, const std::string& path, const std::string& type,
                                const std::string& field, const std::string& jsonText);
    // setField from the inspector itself, told to onEdit when it succeeds (a recording notes it).
    std::string edit(World& world, const std::string& path, const std::string& type, const std::string& field,
                     const std::string& jsonText);
    std::function<void(const std::string& what)> onEdit;

  private:
    void drawTree(SceneObject& o);
    void drawSelected(World& world);
    void drawStore(World& world);
    void drawTime(World& world);
    void drawLog(World& world);

    bool shown_ = false;
    bool paused_ = false;
    bool stepAsked_ = false;
    Ref<SceneObject> selected_;
    std::string editing_;  // "Type.field" of the field being edited
    char editText_[1024] = {};
    std::string editError_;
    char logFilter_[128] = {};
};

}  // namespace wg
