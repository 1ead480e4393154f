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
#include <unordered_map>
#include <utility>
#include <unordered_set>
#include <vector>

#include "app/desktop/view/canvas_fit.h"
#include "app/desktop/view/first_run_hints.h"
#include "app/desktop/view/ui_theme.h"
#include "app/desktop/view/ui_tree.h"
#include "app/desktop/window/ui_pictures.h"
#include "engine/core/ref.h"

namespace wg {

class World;
class SceneObject;
class Slider;
class Image;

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
    // Where the Images' sprites are read from.
    void setAssetsDir(std::string dir) { pictures_.setAssetsDir(std::move(dir)); }
    // Hears each button the mouse clicks, by its object path, just before its click runs.
    std::function<void(const std::string& path)> onButtonClick;

  private:
    void layOut(World& world, glm::vec2 windowSize);
    const UiItem* itemUnder(World& world, ImVec2 mouse) const;
    void drawItem(World& world, const UiItem& item, double now);
    // An Image's sprite in its rect, tinted by its colour; false when it has no picture to draw.
    bool drawPicture(World& world, const Image& image, const ScreenRect& r, glm::vec4 col, float alpha);
    theme::Entrance entranceOf(const SceneObject& obj) const;
    void trackEntrances(double now);
    void markLevels();
    std::optional<theme::LevelMark> levelMark(const SceneObject& obj) const;
    float pressedSink(const SceneObject& obj) const;
    void playFeedback(World& world, bool pressed);
    // Plays a clip through the run's button sound; false when there is none.
    bool playInterfaceSound(World& world, const std::string& clip, float volume);
    static std::pair<long long, double> soundStarts(World& world);
    void drawScenery();
    void drawHint(World& world, double now);
    HintSituation situation(World& world) const;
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
    std::unordered_map<const SceneObject*, double> shownSince_;  // panels on screen, since when
    std::unordered_map<const SceneObject*, theme::Entrance> entering_;
    std::unordered_map<const SceneObject*, theme::LevelMark> levelMarks_;
    std::unordered_map<const SceneObject*, theme::CountUp> counters_;
    std::unordered_set<const SceneObject*> countersSeen_;
    std::unordered_map<const SceneObject*, float> labelShift_;  // window pixels, for an icon beside
    std::unordered_set<const SceneObject*> iconOnly_;  // buttons whose icon stands for their label
    const SceneObject* lastHovered_ = nullptr;
    static constexpr double kCoinTickSeconds = 0.07;
    bool coinsCounting_ = false;  // a coin counter drawn this frame is still counting up
    double lastCoinTick_ = -1;
    FirstRunHints hints_;
    UiPictures pictures_;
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
