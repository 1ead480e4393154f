#pragma once
// Runs an input script against the live window: waits on the real clock, clicks buttons found by
// their object paths (at the middle of their rects, as a person would), presses keys, takes
// screenshots. A click whose button never becomes clickable in time, or stays covered by another
// widget or an ad, fails the run.
#include <SDL2/SDL.h>

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <ostream>
#include <string>

#include "app/desktop/view/input_script.h"

namespace wg {

class World;
class UiOverlay;

struct DriverMouse {
    glm::vec2 position;
    bool down = false;
};

class ScriptDriver {
  public:
    using Screenshot = std::function<std::string(const std::string& file, const InputStep& step)>;
    using KeyEvent = std::function<void(SDL_Scancode, bool down)>;

    ScriptDriver(InputScript script, Screenshot screenshot, KeyEvent key, std::ostream& out)
        : script_(std::move(script)), screenshot_(std::move(screenshot)), key_(std::move(key)), out_(out) {}

    // Runs an inspect step; returns what went wrong, or an empty text.
    void setInspect(std::function<std::string(const InputStep&)> inspect) { inspect_ = std::move(inspect); }
    // Once per frame, after the UI has been laid out; now is real seconds since start.
    void update(World& world, const UiOverlay& ui, double now);
    // The mouse the script holds this frame, if any.
    std::optional<DriverMouse> mouse() const { return mouse_; }
    bool finished() const { return next_ >= script_.steps.size() && !clickPhase_; }
    bool quitAsked() const { return quit_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

  private:
    bool runStep(const InputStep& step, World& world, const UiOverlay& ui, double now);
    void fail(const InputStep& step, const std::string& why);

    InputScript script_;
    Screenshot screenshot_;
    KeyEvent key_;
    std::function<std::string(const InputStep&)> inspect_;
    std::ostream& out_;
    size_t next_ = 0;
    double stepStarted_ = -1;
    int clickPhase_ = 0;  // 1: hovering, 2: pressed, then released
    std::optional<DriverMouse> mouse_;
    bool quit_ = false;
    std::string failure_;
};

SDL_Scancode scancodeForScriptKey(const std::string& name);

}  // namespace wg
