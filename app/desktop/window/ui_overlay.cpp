#include "app/desktop/window/ui_overlay.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/ad_sdk_service.h"
#include "app/desktop/view/camera_list.h"
#include "app/desktop/view/ui_look.h"
#include "engine/anim/anim_params.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_label.h"
#include "engine/ui/toggle.h"
#include "platform/adsdk/sdk.h"
#include "platform/loading/scene_loader.h"
#include "platform/minimap/minimap.h"

namespace wg {

namespace {

ImU32 colour(const glm::vec4& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ScreenRect screenRect(const CanvasFit& fit, const glm::vec4& rect) {
    glm::vec4 w = fit.toWindow(rect);
    return {ImVec2(w.x, w.y), ImVec2(w.x + w.z, w.y + w.w)};
}

// shadow: a soft outline in the opposite brightness, for text over the 3D view, which may be of
// any colour under it.
void text(ImDrawList* dl, const ScreenRect& r, const std::string& s, float size, ImU32 col, TextAlign align,
          bool shadow = false) {
    if (s.empty()) return;
    ImFont* font = ImGui::GetFont();
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, r.max.x - r.min.x, s.c_str());
    float x = r.min.x;
    if (align == TextAlign::Center) x = (r.min.x + r.max.x - extent.x) * 0.5f;
    if (align == TextAlign::Right) x = r.max.x - extent.x;
    float y = (r.min.y + r.max.y - extent.y) * 0.5f;
    ImVec4 clip(r.min.x, r.min.y, r.max.x, r.max.y);
    if (shadow) {
        ImVec4 c = ImGui::ColorConvertU32ToFloat4(col);
        float light = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
        ImU32 outline = ImGui::ColorConvertFloat4ToU32(light > 0.5f ? ImVec4(0, 0, 0, 0.65f * c.w)
                                                                    : ImVec4(1, 1, 1, 0.6f * c.w));
        float d = std::max(1.0f, size / 22.0f);
        for (ImVec2 o : {ImVec2(d, d), ImVec2(-d, d), ImVec2(d, -d), ImVec2(-d, -d)})
            dl->AddText(font, size, ImVec2(x + o.x, y + o.y), outline, s.c_str(), nullptr, r.max.x - r.min.x,
                        &clip);
    }
    dl->AddText(font, size, ImVec2(x, y), col, s.c_str(), nullptr, r.max.x - r.min.x, &clip);
}

// The transparency the object's animation state gives its image, when it plays a UI clip.
std::optional<float> animatedAlpha(SceneObject& obj) {
    AnimParams* anim = obj.get<AnimParams>();
    if (!anim || !anim->enabled()) return std::nullopt;
    for (const AnimState& state : anim->states)
        if (state.name == anim->currentState()) return uiClipAlpha(state.clip, anim->stateTime());
    return std::nullopt;
}

bool pressedInside(const ScreenRect& r) {
    return ImGui::IsMouseClicked(ImGuiMouseButton_Left) && r.contains(ImGui::GetIO().MousePos);
}

}  // namespace

void UiOverlay::layOut(World& world, glm::vec2 windowSize) {
    // A visible banner takes a strip of the window; the interface lays out in what is left.
    bannerStrips_.clear();
    float top = 0, bottom = 0;
    if (auto* ads = world.service<AdSdkService>())
        for (const adsdk::BannerState& b : ads->simulation().banners()) {
            if (!b.visible()) continue;
            bool atBottom = b.position == adsdk::AdPosition::Bottom ||
                            b.position == adsdk::AdPosition::BottomLeft ||
                            b.position == adsdk::AdPosition::BottomRight;
            float h = static_cast<float>(b.size.height) * 1.4f * windowSize.y / kCanvasSize.y;
            float y = atBottom ? windowSize.y - h : 0;
            bannerStrips_.push_back({ImVec2(0, y), ImVec2(windowSize.x, y + h)});
            (atBottom ? bottom : top) = std::max(atBottom ? bottom : top, h);
        }
    fit_ = CanvasFit::forArea(safeArea(windowSize, top, bottom));
    collectUiItems(world, items_);
}

const UiItem* UiOverlay::itemUnder(World& world, ImVec2 mouse) const {
    if (auto* ads = world.service<AdSdkService>(); ads && ads->simulation().fullScreen()) return nullptr;
    for (const ScreenRect& strip : bannerStrips_)
        if (strip.contains(mouse)) return nullptr;  // the banner takes its own clicks
    return hitTest(items_, fit_.toCanvas(glm::vec2(mouse.x, mouse.y)));
}

void UiOverlay::draw(World& world, glm::vec2 windowSize) {
    windowSize_ = windowSize;
    layOut(world, windowSize);
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) dragging_ = nullptr;
    bool dragTaken = false;  // a slider drag owns the mouse this frame
    if (Slider* s = dragging_.get(); s && s->isActiveAndEnabled()) {
        ScreenRect r = screenRect(fit_, s->canvasRect());
        float t = (ImGui::GetIO().MousePos.x - r.min.x) / std::max(1.0f, r.max.x - r.min.x);
        s->setValue(s->minValue() + std::clamp(t, 0.0f, 1.0f) * (s->maxValue() - s->minValue()));
        dragTaken = true;
        layOut(world, windowSize);  // the slider's event may have changed the interface
    }
    hovered_ = itemUnder(world, ImGui::GetIO().MousePos);
    // The press goes to the widget it reaches once the pass is over, so that no widget changes
    // the scene while it is being walked.
    std::function<void()> gesture;
    if (hovered_ && !dragTaken && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        Widget* w = hovered_->widget;
        if (hovered_->input == UiInput::Button)
            gesture = [this, b = Ref<Button>(static_cast<Button*>(w))] {
                Button* target = b.get();
                if (target && onButtonClick && target->clickable()) onButtonClick(target->object().path());
                if (target) target->click();
            };
        else if (hovered_->input == UiInput::Toggle)
            gesture = [t = Ref<Toggle>(static_cast<Toggle*>(w))] {
                if (Toggle* target = t.get()) target->setIsOn(!target->isOn);
            };
        else if (hovered_->input == UiInput::Slider)
            gesture = [this, s = Ref<Slider>(static_cast<Slider*>(w))] { dragging_ = s; };
    }
    backdrops_.clear();
    hasCamera_ = !camerasInDrawOrder(world).empty();
    for (const UiItem& item : items_) drawItem(item);
    if (gesture) gesture();
    if (SceneLoader* loader = world.findComponent<SceneLoader>();
        loader && loader->loading() && !loader->loadingPanel) {
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        ScreenRect all = screenRect(fit_, {0, 0, kCanvasSize.x, kCanvasSize.y});
        dl->AddRectFilled(all.min, all.max, IM_COL32(10, 12, 20, 230));
        text(dl, all, "Loading " + loader->requestedScene() + "...", 36 * fit_.scale, IM_COL32_WHITE,
             TextAlign::Center);
    }
    drawMinimap(world);
    drawAds(world);
}

// The minimap, when the scene has one: a round map in the bottom-left corner, the followed target at
// its centre and a dot for every marker in range (+y on the map is ahead, up on the screen).
void UiOverlay::drawMinimap(World& world) {
    const Minimap* map = world.findComponent<Minimap>();
    if (!map || !map->isActiveAndEnabled() || !map->followedTarget()) return;
    constexpr float kRadius = 90.0f;
    const glm::vec2 centre{24.0f + kRadius, kCanvasSize.y - 24.0f - kRadius};
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    auto toScreen = [&](glm::vec2 canvas) {
        glm::vec2 w = fit_.toWindow(canvas);
        return ImVec2(w.x, w.y);
    };
    const float radius = kRadius * fit_.scale;
    dl->AddCircleFilled(toScreen(centre), radius, IM_COL32(20, 30, 24, 200), 48);
    dl->AddCircle(toScreen(centre), radius, IM_COL32(230, 230, 230, 220), 48, 2.0f);
    for (const Minimap::Blip& blip : map->blips()) {
        glm::vec2 at = centre + glm::vec2(blip.position.x, -blip.position.y) * kRadius;
        glm::vec4 c = glm::clamp(blip.color, glm::vec4(0.0f), glm::vec4(1.0f));
        dl->AddCircleFilled(toScreen(at), 5.0f * fit_.scale,
                            IM_COL32(int(c.r * 255), int(c.g * 255), int(c.b * 255), 255), 12);
    }
    dl->AddTriangleFilled(toScreen(centre + glm::vec2(0, -8)), toScreen(centre + glm::vec2(-6, 6)),
                          toScreen(centre + glm::vec2(6, 6)), IM_COL32_WHITE);
}

void UiOverlay::drawItem(const UiItem& item) {
    float alpha = item.alpha;
    SceneObject& obj = *item.object;
    Widget* c = item.widget;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    if (auto* image = dynamic_cast<Image*>(c)) {
        ScreenRect r = screenRect(fit_, image->canvasRect());
        r.max.x = r.min.x + (r.max.x - r.min.x) * image->fillAmount();
        glm::vec4 col = image->color;
        if (std::optional<float> clipAlpha = animatedAlpha(obj)) col.a = *clipAlpha;
        dl->AddRectFilled(r.min, r.max, colour(col, alpha));
        addBackdrop(r, col, alpha);
    } else if (auto* button = dynamic_cast<Button*>(c)) {
        ScreenRect r = screenRect(fit_, button->canvasRect());
        bool clickable = button->clickable();
        bool hover = clickable && hovered_ == &item;
        glm::vec4 col = button->color * (hover ? 1.1f : 1.0f);
        if (!clickable) col = glm::vec4(glm::vec3(col) * 0.55f, col.a);
        dl->AddRectFilled(r.min, r.max, colour(col, alpha), 6 * fit_.scale);
        addBackdrop(r, col, alpha);
        dl->AddRect(r.min, r.max, colour({0, 0, 0, 0.5f}, alpha), 6 * fit_.scale);
    } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
        ScreenRect r = screenRect(fit_, label->canvasRect());
        glm::vec4 col = label->color;
        std::optional<glm::vec3> under = backdropAt(r);
        if (under) col = legibleTextColour(col, *under);
        text(dl, r, label->text, label->fontSize * fit_.scale, colour(col, alpha), label->alignment,
             !under && hasCamera_);
    } else if (auto* slider = dynamic_cast<Slider*>(c)) {
        ScreenRect r = screenRect(fit_, slider->canvasRect());
        float mid = (r.min.y + r.max.y) * 0.5f, h = (r.max.y - r.min.y) * 0.2f;
        dl->AddRectFilled(ImVec2(r.min.x, mid - h), ImVec2(r.max.x, mid + h),
                          colour({0.2f, 0.2f, 0.25f, 0.9f}, alpha), h);
        float x = r.min.x + (r.max.x - r.min.x) * slider->normalizedValue();
        dl->AddRectFilled(ImVec2(r.min.x, mid - h), ImVec2(x, mid + h), colour(slider->color, alpha), h);
        dl->AddCircleFilled(ImVec2(x, mid), (r.max.y - r.min.y) * 0.45f,
                            colour({0.95f, 0.95f, 0.95f, 1}, alpha));
    } else if (auto* toggle = dynamic_cast<Toggle*>(c)) {
        ScreenRect r = screenRect(fit_, toggle->canvasRect());
        float side = r.max.y - r.min.y;
        ImVec2 boxMax(r.min.x + side, r.max.y);
        dl->AddRectFilled(r.min, boxMax, colour({0.95f, 0.95f, 0.95f, 1}, alpha), 4 * fit_.scale);
        if (toggle->isOn)
            dl->AddRectFilled(ImVec2(r.min.x + side * 0.2f, r.min.y + side * 0.2f),
                              ImVec2(boxMax.x - side * 0.2f, boxMax.y - side * 0.2f),
                              colour({0.2f, 0.6f, 0.25f, 1}, alpha), 3 * fit_.scale);
    }
}

void UiOverlay::addBackdrop(const ScreenRect& r, const glm::vec4& col, float groupAlpha) {
    float a = std::clamp(col.a * groupAlpha, 0.0f, 1.0f);
    if (a < 0.05f || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    std::optional<glm::vec3> under = backdropAt(r);
    // Over the 3D view only a mostly opaque fill says what a label will stand on.
    if (!under && a < 0.5f) return;
    glm::vec3 seen = under ? glm::mix(*under, glm::vec3(col), a) : glm::vec3(col);
    backdrops_.push_back({r, seen});
}

std::optional<glm::vec3> UiOverlay::backdropAt(const ScreenRect& r) const {
    ImVec2 middle((r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f);
    for (auto it = backdrops_.rbegin(); it != backdrops_.rend(); ++it)
        if (it->rect.contains(middle)) return it->colour;
    return std::nullopt;
}

bool UiOverlay::clickReaches(World& world, const std::string& path) const {
    std::optional<glm::vec4> r = widgetRect(world, path);
    if (!r) return false;
    const UiItem* item = itemUnder(world, ImVec2(r->x + r->z * 0.5f, r->y + r->w * 0.5f));
    return item && item->input != UiInput::Block && item->object == world.findPath(path);
}

std::optional<glm::vec4> UiOverlay::widgetRect(const World& world, const std::string& path) const {
    SceneObject* obj = world.findPath(path);
    if (!obj || !obj->activeInHierarchy()) return std::nullopt;
    for (auto& c : obj->components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->alive() && w->enabled())
            return fit_.toWindow(w->canvasRect());
    return std::nullopt;
}

// Test ads as the simulated network would show them: a strip for each visible banner, and a
// full-screen card for an interstitial or a rewarded video (with its countdown).
void UiOverlay::drawAds(World& world) {
    auto* ads = world.service<AdSdkService>();
    if (!ads) return;
    adsdk::Simulation& sim = ads->simulation();
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    ImVec2 mouse = ImGui::GetIO().MousePos;
    float s = fit_.scale;
    std::optional<adsdk::FullScreenState> full = sim.fullScreen();
    size_t strip = 0;
    for (const adsdk::BannerState& b : sim.banners()) {
        if (!b.visible() || strip >= bannerStrips_.size()) continue;
        const ScreenRect& r = bannerStrips_[strip++];
        float textScale = (r.max.y - r.min.y) / (static_cast<float>(b.size.height) * 1.4f);
        dl->AddRectFilled(r.min, r.max, IM_COL32(250, 244, 220, 255));
        dl->AddRect(r.min, r.max, IM_COL32(200, 160, 40, 255), 0, 0, 2 * textScale);
        text(dl, r, "Test Ad  |  " + b.unitId, 20 * textScale, IM_COL32(60, 50, 20, 255), TextAlign::Center);
        if (!full && pressedInside(r)) sim.clickBanner();
    }
    if (!full) {
        fullScreenShownAt_ = -1;
        return;
    }
    double now = world.time().realTime();
    if (fullScreenShownAt_ < 0 || fullScreenUnit_ != full->unitId) {
        fullScreenShownAt_ = now;
        fullScreenUnit_ = full->unitId;
    }
    ScreenRect all{ImVec2(0, 0), ImVec2(windowSize_.x, windowSize_.y)};  // the ad covers the banner too
    dl->AddRectFilled(all.min, all.max, IM_COL32(20, 24, 38, 245));
    bool rewarded = full->kind == adsdk::AdKind::Rewarded;
    ScreenRect title = screenRect(fit_, {0, 260, kCanvasSize.x, 80});
    text(dl, title, rewarded ? "Test rewarded video" : "Test interstitial ad", 48 * s, IM_COL32_WHITE,
         TextAlign::Center);
    ScreenRect unit = screenRect(fit_, {0, 340, kCanvasSize.x, 40});
    text(dl, unit, full->unitId, 22 * s, IM_COL32(180, 190, 210, 255), TextAlign::Center);
    if (rewarded) {
        const std::optional<double>& length = sim.settings().fullScreenDuration;
        std::string line = "Reward: " + sim.settings().reward.type + " x" +
                           std::to_string(static_cast<int>(sim.settings().reward.amount));
        if (length) {
            int left = std::max(0, static_cast<int>(std::ceil(*length - (now - fullScreenShownAt_))));
            line += "   |   " + std::to_string(left) + " s left";
        }
        text(dl, screenRect(fit_, {0, 400, kCanvasSize.x, 40}), line, 26 * s, IM_COL32(255, 215, 90, 255),
             TextAlign::Center);
    }
    ScreenRect close = screenRect(fit_, {kCanvasSize.x - 90, 20, 70, 70});
    bool hover = close.contains(mouse);
    dl->AddRectFilled(close.min, close.max, hover ? IM_COL32(220, 70, 70, 255) : IM_COL32(160, 50, 50, 255),
                      35 * s);
    text(dl, close, "X", 36 * s, IM_COL32_WHITE, TextAlign::Center);
    if (pressedInside(close))
        sim.closeFullScreen();
    else if (pressedInside(all))
        sim.clickFullScreen();
}

}  // namespace wg
