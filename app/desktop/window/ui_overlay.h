#pragma once
// Draws the scene's UI widgets with Dear ImGui at their canvas rects fitted to the window, and
// turns mouse gestures into the widgets' own operations (Button::click, Slider::setValue,
// Toggle::setIsOn). Widgets draw in scene order, so a later sibling covers an earlier one, and a
// click goes to the topmost clickable widget under the mouse. Also draws the loading screen of a
// loader without its own panel and the simulated ads.
#include <imgui/imgui.h>

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/view/canvas_fit.h"
#include "engine/core/ref.h"

namespace wg {

class World;
class SceneObject;
class Slider;

// A rect in window pixels.
struct ScreenRect {
    ImVec2 min, max;
    bool contains(ImVec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
};

class UiOverlay {
  public:
    // Between ImGui::NewFrame and ImGui::Render.
    void draw(World& world, glm::vec2 windowSize);
    const CanvasFit& fit() const { return fit_; }
    // The window rect (x, y, w, h) of a widget at an object path; empty when there is none to see.
    std::optional<glm::vec4> widgetRect(const World& world, const std::string& path) const;

  private:
    void drawObject(SceneObject& obj, float parentAlpha);
    void drawAds(World& world);
    void drawMinimap(World& world);
    // What each filled widget drawn so far this frame shows, so that a label on it stays readable.
    void addBackdrop(const ScreenRect& r, const glm::vec4& col, float groupAlpha);
    std::optional<glm::vec3> backdropAt(const ScreenRect& r) const;

    struct Backdrop {
        ScreenRect rect;
        glm::vec3 colour;
    };
    std::vector<Backdrop> backdrops_;
    bool hasCamera_ = false;  // the UI lies over a 3D view rather than a plain background
    CanvasFit fit_;
    Ref<Slider> dragging_;
    bool clickTaken_ = false;  // a slider drag owns the mouse this frame
    std::function<void()> pendingGesture_;
    double fullScreenShownAt_ = -1;
    std::string fullScreenUnit_;
};

}  // namespace wg
