#pragma once
// Draws the interface's widgets with Dear ImGui at their canvas rects, the canvas fitted to the
// part of the window that no ad banner covers, and turns mouse gestures into the widgets' own
// operations (Button::click, Slider::setValue, Toggle::setIsOn). Draw order and the widget a click
// reaches are those of app/desktop/view/ui_tree.h; a banner takes the clicks on its strip and a
// full-screen ad every click. Also draws the loading screen of a loader without its own panel and
// the simulated ads.
#include <imgui/imgui.h>

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/view/canvas_fit.h"
#include "app/desktop/view/ui_tree.h"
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
    // Whether a click at the middle of the widget at path reaches it (nothing lies over it).
    bool clickReaches(World& world, const std::string& path) const;
    // Hears each button the mouse clicks, by its object path, just before its click runs.
    std::function<void(const std::string& path)> onButtonClick;

  private:
    void layOut(World& world, glm::vec2 windowSize);
    const UiItem* itemUnder(World& world, ImVec2 mouse) const;
    void drawItem(const UiItem& item);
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
    std::vector<UiItem> items_;
    const UiItem* hovered_ = nullptr;
    std::vector<ScreenRect> bannerStrips_;  // window pixels
    glm::vec2 windowSize_{1.0f};
    double fullScreenShownAt_ = -1;
    std::string fullScreenUnit_;
};

}  // namespace wg
