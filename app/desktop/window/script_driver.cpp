/*
 * Works through a list of input steps, with update called once a frame, and turns them into a
 * mouse state, key callbacks, SDL touch events or checks on the screen. update hands the current
 * step to runStep, which says whether it is done: if not, it is tried again next frame, and if so
 * the next step runs in the same frame. A click holds the list for two more frames through
 * clickPhase_. A failure keeps its text and sets the quit flag, which stops the list.
 */
#include "app/desktop/window/script_driver.h"

#include <algorithm>

#include "app/desktop/window/ui_overlay.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace wg {

SDL_Scancode scancodeForScriptKey(const std::string& name) {
    if (name == "Up") return SDL_SCANCODE_UP;
    if (name == "Down") return SDL_SCANCODE_DOWN;
    if (name == "Left") return SDL_SCANCODE_LEFT;
    if (name == "Right") return SDL_SCANCODE_RIGHT;
    if (name == "Space") return SDL_SCANCODE_SPACE;
    if (name == "Escape") return SDL_SCANCODE_ESCAPE;
    if (name == "Return") return SDL_SCANCODE_RETURN;
    // Other names go to SDL's own lookup, which gives SDL_SCANCODE_UNKNOWN for a name it does not
    // know.
    return SDL_GetScancodeFromName(name.c_str());
}

// Setting quit_ ends the loop in update, so no further step runs even where runStep returns true
// after failing.
void ScriptDriver::fail(const InputStep& step, const std::string& why) {
    failure_ = "input script line " + std::to_string(step.line) + ": " + why;
    out_ << "desktop: " << failure_ << '\n';
    quit_ = true;
}

void ScriptDriver::update(World& world, const UiOverlay& ui, double now) {
    // A click is spread over frames: hover, press, release, so the UI sees a real click.
    if (clickPhase_ == 1) {
        // The position was set when the click began, so the press lands where the pointer has
        // already hovered for a frame.
        mouse_->down = true;
        clickPhase_ = 2;
        return;
    }
    if (clickPhase_ == 2) {
        mouse_->down = false;
        clickPhase_ = 0;
        // The click step stays current until this release; the steps after it start on the next
        // frame.
        ++next_;
        stepStarted_ = -1;
        return;
    }
    while (!quit_ && next_ < script_.steps.size()) {
        // Set on the first try only, so retries measure from there; -1 marks a step not yet begun.
        if (stepStarted_ < 0) stepStarted_ = now;
        if (!runStep(script_.steps[next_], world, ui, now)) return;
        if (clickPhase_) return;
        ++next_;
        stepStarted_ = -1;
    }
}

bool ScriptDriver::runStep(const InputStep& step, World& world, const UiOverlay& ui, double now) {
    using Kind = InputStep::Kind;
    switch (step.kind) {
        case Kind::Wait:
            return now - stepStarted_ >= step.seconds;
        case Kind::Await:
            if (ui.widgetRect(world, step.target)) return true;
            // The widget is looked for first, so one that appears late still passes on this try.
            // With a limit of 2 seconds, a try at 2.0 waits on and one at 2.1 fails.
            if (now - stepStarted_ > step.seconds)
                fail(step, "no widget on screen at " + step.target + " after " +
                               std::to_string(step.seconds) + " s (scene " + world.activeSceneName() + ")");
            return false;
        case Kind::Click: {
            SceneObject* obj = world.findPath(step.target);
            Button* button = obj ? obj->get<Button>() : nullptr;
            std::optional<glm::vec4> rect = ui.widgetRect(world, step.target);
            // A person can only press what they can reach: nothing may lie over its middle.
            if (!button || !button->clickable() || !rect || !ui.clickReaches(world, step.target)) {
                if (now - stepStarted_ > step.seconds)
                    fail(step, "no clickable button within reach at " + step.target + " after " +
                                   std::to_string(step.seconds) + " s (scene " + world.activeSceneName() +
                                   ")");
                return false;
            }
            // rect holds x, y, width and height: (100, 50, 80, 20) gives the point (140, 60).
            mouse_ = DriverMouse{{rect->x + rect->z * 0.5f, rect->y + rect->w * 0.5f}, false};
            clickPhase_ = 1;
            out_ << "desktop: click " << step.target << '\n';
            return true;
        }
        case Kind::KeyDown:
            key_(scancodeForScriptKey(step.target), true);
            return true;
        case Kind::KeyUp:
            key_(scancodeForScriptKey(step.target), false);
            return true;
        case Kind::KeyTap:
            key_(scancodeForScriptKey(step.target), true);
            key_(scancodeForScriptKey(step.target), false);
            return true;
        case Kind::Screenshot:
            if (std::string error = screenshot_(step.target, step); !error.empty()) fail(step, error);
            return true;
        case Kind::Inspect:
            if (std::string error = inspect_ ? inspect_(step) : "no inspector in this window"; !error.empty())
                fail(step, error);
            return true;
        case Kind::Quit:
            quit_ = true;
            return true;
        case Kind::Touch:
        case Kind::Mouse: {
            const glm::vec2 at = ui.fit().toWindow(glm::vec2(step.x, step.y));
            if (step.kind == Kind::Mouse) {
                // This state holds on later frames until another mouse or click step replaces it.
                mouse_ = DriverMouse{at, step.phase == "down"};
                return true;
            }
            int w = 1, h = 1;
            if (SDL_Window* window = SDL_GL_GetCurrentWindow()) SDL_GetWindowSize(window, &w, &h);
            SDL_Event e{};
            e.type = step.phase == "down" ? SDL_FINGERDOWN
                     : step.phase == "up" ? SDL_FINGERUP
                                          : SDL_FINGERMOTION;
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = step.finger;
            // SDL gives finger positions as fractions of the window: x 400 in a window 800 wide
            // becomes 0.5.
            e.tfinger.x = at.x / static_cast<float>(std::max(w, 1));
            e.tfinger.y = at.y / static_cast<float>(std::max(h, 1));
            e.tfinger.pressure = step.phase == "up" ? 0.0f : 1.0f;
            SDL_PushEvent(&e);
            return true;
        }
    }
    return true;
}

}  // namespace wg
