#pragma once
// LiveEditor: the live inspector of the desktop window (F1; off until asked for): the scene tree with its
// active and inactive objects, the selected object's components with every reflected field shown
// and editable as the scene file writes it (JSON), the saved store's keys and values, pause, a
// one-frame step and the time scale, the log with a filter, and the debug shapes' switches. It works
// from the reflection the scene files use, so no class needs inspector code of its own. Edited
// fields are saved (the Save button, or Ctrl+S) into the scene or prefab file that decides them.
#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "app/desktop/window/debug_shape_pass.h"
#include "engine/core/ref.h"
#include "engine/reflect/type_info.h"

namespace wg {

class World;
class SceneObject;
struct InputStep;

class LiveEditor {
  public:
    // The assets folder that edits are saved into.
    void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
    // Which debug shapes the world is drawn with, switched in the inspector.
    const DebugShapeToggles& shapes() const { return shapes_; }
    DebugShapeToggles& shapes() { return shapes_; }
    bool shown() const { return shown_; }
    void toggle() { shown_ = !shown_; }
    // Asked once per frame by the frame loop: whether the world's frame is held (paused, and no
    // step asked for). A step lets exactly one frame through.
    bool holdsFrame();
    // Whether an event is the inspector's, not the game's: a key while it types into a field (and
    // its Ctrl+S), a mouse button or wheel over its window.
    bool takesEvent(const SDL_Event& e) const;
    // Ctrl+S while shown saves the selected object's edits.
    void handleKey(World& world, const SDL_Event& e);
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

    // Writes the fields edited on the object at path, as they are now, into the files that decide
    // them (engine/scenefile/field_saver.h). Returns what went wrong, or an empty text; each field
    // saved, and each failure, is logged.
    std::string save(World& world, const std::string& path);
    // An input script's inspect step: a field set, a save, or the debug shapes switched.
    std::string runStep(World& world, const InputStep& step);
    // Whether fields of the object at path were edited and not saved yet.
    bool unsaved(const std::string& path) const;

  private:
    void drawTree(SceneObject& o);
    void drawSelected(World& world);
    void drawStore(World& world);
    void drawTime(World& world);
    void drawLog(World& world);
    void drawShapes();

    struct Edit {
        std::string path, type, field;
        Json before;  // the field's value before its first edit: a save writes what changed since
        bool same(const Edit& o) const { return path == o.path && type == o.type && field == o.field; }
    };

    bool shown_ = false;
    bool paused_ = false;
    bool stepAsked_ = false;
    Ref<SceneObject> selected_;
    std::string editing_;  // "Type.field" of the field being edited
    char editText_[1024] = {};
    std::string editError_;
    char logFilter_[128] = {};
    std::string assetsDir_ = "assets";
    std::vector<Edit> unsaved_;
    std::string saveMessage_;
    bool saveFailed_ = false;
    DebugShapeToggles shapes_;
};

}  // namespace wg
