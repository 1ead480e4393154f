#pragma once
// Draws the scene's UI widgets with Dear ImGui at their canvas rects fitted to the window, and
// turns mouse gestures into the widgets' own operations (Button::click, Slider::setValue,
// Toggle::setIsOn). Widgets draw in scene order, so a later sibling covers an earlier one, and a
// click goes to the topmost clickable widget under the mouse. Also draws the loading screen of a
// loader without its own panel and the simulated ads.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "app/desktop/view/canvas_fit.h"
#include "engine/core/ref.h"

namespace wg {

class World;
class SceneObject;
class Slider;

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

    CanvasFit fit_;
    Ref<Slider> dragging_;
    bool clickTaken_ = false;  // a slider drag owns the mouse this frame
    std::function<void()> pendingGesture_;
    double fullScreenShownAt_ = -1;
    std::string fullScreenUnit_;
};

}  // namespace wg
