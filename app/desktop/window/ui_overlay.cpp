/*
 * Paints the scene's canvas widgets through ImGui and turns mouse presses into widget events. Each
 * frame draw() lays the interface out into items_, finds the item under the pointer, paints the
 * items in list order and only then carries out the press. While painting, fills record what
 * colour lies where, and later labels read that to stay legible; buttons likewise leave notes for
 * the labels on the same object, so the order of the list matters. Scenery and widgets go to
 * ImGui's background list; the loading cover, minimap, hint and ads go to the foreground list,
 * above them.
 */
#include "app/desktop/window/ui_overlay.h"

#include <imgui/imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ads/ad_sdk_service.h"
#include "app/desktop/view/camera_list.h"
#include "app/desktop/view/ui_layout.h"
#include "app/desktop/view/ui_look.h"
#include "app/desktop/window/ui_overlay_icons.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/store/saved_store.h"
#include "mission/sliding_door.h"
#include "platform/vehicle/mobile_drive_controls.h"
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

// The colour's own alpha and the group's are multiplied, so 0.5 in a group at 0.5 is drawn at
// 0.25; only alpha is clamped here.
ImU32 colour(const glm::vec4& c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

// Canvas rects are position and size, while a ScreenRect is two corners in window pixels.
ScreenRect screenRect(const CanvasFit& fit, const glm::vec4& rect) {
    glm::vec4 w = fit.toWindow(rect);
    return {ImVec2(w.x, w.y), ImVec2(w.x + w.z, w.y + w.w)};
}

// The atlas' face for text of a size: the large one (when the window loaded it) for text above
// the base face's size, so that titles at 4K are drawn from glyphs as large as they are.
ImFont* fontFor(float size) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    ImFont* base = ImGui::GetFont();
    // The margin keeps text near the base size on the base face: with a base of 20, the large face
    // is taken above 22.
    if (atlas->Fonts.Size > 1 && size > base->FontSize * 1.1f) return atlas->Fonts[1];
    return base;
}

// shadow: a soft outline in the opposite brightness, for text over the 3D view, which may be of
// any colour under it.
void text(ImDrawList* dl, const ScreenRect& r, const std::string& s, float size, ImU32 col, TextAlign align,
          bool shadow = false) {
    if (s.empty()) return;
    ImFont* font = fontFor(size);
    ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str());
    // A line too long for its rect is drawn smaller rather than cut off.
    const float minSize = std::min(size, 12.0f);
    // Each step takes a tenth off, so 36 goes to 32.4 and then 29.2, stopping at 12. Text that
    // starts at 12 or less has its own size as the floor and is not shrunk.
    while (extent.x > r.max.x - r.min.x && size > minSize) {
        size = std::max(minSize, size * 0.9f);
        extent = font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str());
    }
    float x = r.min.x;
    if (align == TextAlign::Center) x = (r.min.x + r.max.x - extent.x) * 0.5f;
    if (align == TextAlign::Right) x = r.max.x - extent.x;
    float y = (r.min.y + r.max.y - extent.y) * 0.5f;
    ImVec4 clip(r.min.x, r.min.y, r.max.x, r.max.y);
    if (shadow) {
        ImVec4 c = ImGui::ColorConvertU32ToFloat4(col);
        // Perceived brightness, with green weighing most: pure green gives 0.59 and gets a black
        // outline, pure red gives 0.3 and gets a white one. The outline's alpha follows the
        // text's, so both fade together.
        float light = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
        ImU32 outline = ImGui::ColorConvertFloat4ToU32(light > 0.5f ? ImVec4(0, 0, 0, 0.65f * c.w)
                                                                    : ImVec4(1, 1, 1, 0.6f * c.w));
        // The outline's offset grows with the text, 2 pixels at size 44, and is at least one
        // pixel.
        float d = std::max(1.0f, size / 22.0f);
        for (ImVec2 o : {ImVec2(d, d), ImVec2(-d, d), ImVec2(d, -d), ImVec2(-d, -d)})
            dl->AddText(font, size, ImVec2(x + o.x, y + o.y), outline, s.c_str(), nullptr, r.max.x - r.min.x,
                        &clip);
    }
    // Drawn after the outline copies so that it lies on top of them. The wrap width is the rect's
    // own, so it matters for a line that is still too wide at the smallest size.
    dl->AddText(font, size, ImVec2(x, y), col, s.c_str(), nullptr, r.max.x - r.min.x, &clip);
}

// The transparency the object's animation state gives its image, when it plays a UI clip.
std::optional<float> animatedAlpha(SceneObject& obj) {
    AnimParams* anim = obj.get<AnimParams>();
    // No value means the caller keeps the image's own alpha. That is also the answer when no state
    // bears the current state's name.
    if (!anim || !anim->enabled()) return std::nullopt;
    for (const AnimState& state : anim->states)
        if (state.name == anim->currentState()) return uiClipAlpha(state.clip, anim->stateTime());
    return std::nullopt;
}

// The pointer is over a tool's window (the inspector): its clicks are the tool's, not the game's.
bool pointerOnTool() { return ImGui::GetIO().WantCaptureMouse; }

// True only in the frame the button goes down, so holding it gives a single click.
bool pressedInside(const ScreenRect& r) {
    return !pointerOnTool() && ImGui::IsMouseClicked(ImGuiMouseButton_Left) && r.contains(ImGui::GetIO().MousePos);
}

}  // namespace

// Rebuilds the banner strips, the canvas fit and items_. Pointers into items_ taken before this
// call no longer hold after it, which is why draw() looks for the hovered item after its last
// layout.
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
            // Banner heights scale with the window's height, not with the canvas fit, which is
            // itself worked out from these heights below. A banner of height 50 takes 70 pixels in
            // a window as tall as the canvas and 140 in one twice as tall.
            float h = static_cast<float>(b.size.height) * 1.4f * windowSize.y / kCanvasSize.y;
            // Each strip starts at its window edge, so banners on the same edge share the space
            // and the tallest sets what is reserved: heights of 70 and 126 reserve 126.
            float y = atBottom ? windowSize.y - h : 0;
            bannerStrips_.push_back({ImVec2(0, y), ImVec2(windowSize.x, y + h)});
            (atBottom ? bottom : top) = std::max(atBottom ? bottom : top, h);
        }
    fit_ = CanvasFit::forArea(safeArea(windowSize, top, bottom));
    collectUiItems(world, items_);
}

// Takes window pixels and returns an item of the last layout, or null. A full-screen ad covers the
// whole interface, so nothing is under the pointer while one is shown.
const UiItem* UiOverlay::itemUnder(World& world, ImVec2 mouse) const {
    if (auto* ads = world.service<AdSdkService>(); ads && ads->simulation().fullScreen()) return nullptr;
    for (const ScreenRect& strip : bannerStrips_)
        if (strip.contains(mouse)) return nullptr;  // the banner takes its own clicks
    return hitTest(items_, fit_.toCanvas(glm::vec2(mouse.x, mouse.y)));
}

// Runs one frame in a fixed order: layout, a slider drag in progress, hover, recording the press,
// painting, carrying out the press, and last the foreground layers. A drag goes first because its
// slider event can change what has to be laid out and painted.
void UiOverlay::draw(World& world, glm::vec2 windowSize) {
    windowSize_ = windowSize;
    layOut(world, windowSize);
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left)) dragging_ = nullptr;
    bool dragTaken = false;  // a slider drag owns the mouse this frame
    if (Slider* s = dragging_.get(); s && s->isActiveAndEnabled()) {
        ScreenRect r = screenRect(fit_, s->canvasRect());
        // The pointer's place along the track becomes a share of the slider's range: on a track
        // from 100 to 300, x = 250 gives 0.75, which on a range of 0 to 10 sets 7.5. The lower
        // bound of 1 avoids dividing by zero on a track without width, and clamping holds the end
        // value when the pointer runs past the track.
        float t = (ImGui::GetIO().MousePos.x - r.min.x) / std::max(1.0f, r.max.x - r.min.x);
        s->setValue(s->minValue() + std::clamp(t, 0.0f, 1.0f) * (s->maxValue() - s->minValue()));
        dragTaken = true;
        layOut(world, windowSize);  // the slider's event may have changed the interface
    }
    hovered_ = pointerOnTool() ? nullptr : itemUnder(world, ImGui::GetIO().MousePos);
    // The press goes to the widget it reaches once the pass is over, so that no widget changes
    // the scene while it is being walked.
    std::function<void()> gesture;
    // The closures hold a Ref rather than the bare pointer and test it when they run. A slider
    // press only starts the drag; its value is first set in the next frame, if the button is still
    // down.
    if (hovered_ && !dragTaken && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
        Widget* w = hovered_->widget;
        if (hovered_->input == UiInput::Button)
            gesture = [this, b = Ref<Button>(static_cast<Button*>(w))] {
                Button* target = b.get();
                // The path is reported before click(), whose handlers may change the scene the
                // object belongs to. A button that is not clickable is not reported.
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
    // Backdrops describe this frame's fills only and build up again as the items are painted.
    backdrops_.clear();
    hasCamera_ = !camerasInDrawOrder(world).empty();
    double now = world.time().realTime();
    // Entrances and level marks are worked out before the walk because drawItem() reads both, for
    // children as well as for the panels and buttons themselves.
    trackEntrances(now);
    markLevels();
    // Both are filled by a button and read by the label on the same object, so they must start
    // empty and the button must be painted first.
    iconOnly_.clear();
    labelShift_.clear();
    if (!hasCamera_) drawScenery();
    countersSeen_.clear();
    // Raised again during the walk by a coin label whose shown amount has not reached its value
    // yet, and read after the walk for the ticking sound.
    coinsCounting_ = false;
    // Widgets beyond the canvas (the level selection's other pages) stay unseen in a wide window too.
    ScreenRect canvas = screenRect(fit_, {0, 0, kCanvasSize.x, kCanvasSize.y});
    ImGui::GetBackgroundDrawList()->PushClipRect(canvas.min, canvas.max, true);
    for (const UiItem& item : items_) drawItem(world, item, now);
    ImGui::GetBackgroundDrawList()->PopClipRect();
    // A counter whose label was not painted this frame is dropped, so when the label comes back it
    // is treated as new.
    std::erase_if(counters_, [this](const auto& kv) { return !countersSeen_.count(kv.first); });
    // A coin counter on its way up ticks as it counts, a few times a second.
    if (coinsCounting_ && now - lastCoinTick_ >= kCoinTickSeconds && playInterfaceSound(world, "coin_count", 0.6f))
        lastCoinTick_ = now;
    // Hover feedback reads hovered_, so it runs before the gesture, which may change the scene
    // that item points into.
    playFeedback(world, false);
    if (gesture) {
        // A button whose own events already sound (the menu's scripted click) gets no second click.
        std::pair<long long, double> before = soundStarts(world);
        gesture();
        if (soundStarts(world) == before) playFeedback(world, true);
    }
    if (SceneLoader* loader = world.findComponent<SceneLoader>();
        loader && loader->loading() && !loader->loadingPanel) {
        // The foreground list lies over all the widgets. At alpha 230 of 255 about a tenth of them
        // still shows through, and the minimap, hint and ads, added later to the same list, land
        // on top of this cover.
        ImDrawList* dl = ImGui::GetForegroundDrawList();
        ScreenRect all = screenRect(fit_, {0, 0, kCanvasSize.x, kCanvasSize.y});
        dl->AddRectFilled(all.min, all.max, IM_COL32(10, 12, 20, 230));
        text(dl, all, "Loading " + loader->requestedScene() + "...", 36 * fit_.scale, IM_COL32_WHITE,
             TextAlign::Center);
    }
    drawMinimap(world);
    drawHint(world, now);
    drawAds(world);
}

// What the level shows the player doing, for the first run's hints.
HintSituation UiOverlay::situation(World& world) const {
    HintSituation s;
    SceneObject* hud = world.findPath("/Canvas/HUD");
    // Play needs an active HUD and running time; the checks below can only take it away again, for
    // a scene load, an open dialog or a full-screen ad.
    s.playing = hud && hud->activeInHierarchy() && world.time().timeScale() > 0;
    if (SceneLoader* loader = world.findComponent<SceneLoader>(); loader && loader->loading()) s.playing = false;
    if (SceneObject* dialogs = world.findPath("/Canvas/Dialogs"))
        for (const auto& d : dialogs->children())
            if (d->activeInHierarchy()) s.playing = false;
    if (auto* ads = world.service<AdSdkService>(); ads && ads->simulation().fullScreen()) s.playing = false;
    SceneObject* player = world.findWithTag("Player");
    // Without a player there is no position to measure from, so the remaining fields keep their
    // defaults.
    if (!player) return s;
    // The ranger's vehicle carries the drive controls; while one is live he drives.
    const MobileDriveControls* drive = world.findComponent<MobileDriveControls>();
    s.driving = drive && drive->isActiveAndEnabled();
    s.onFoot = !s.driving;
    // While driving, the distance to doors is measured from the object with the drive controls
    // instead of the tagged player.
    if (s.driving) player = &drive->object();
    glm::vec3 at = player->position();
    for (SlidingDoor* door : world.findAllComponents<SlidingDoor>())
        if (door->isActiveAndEnabled() && glm::distance(door->object().position(), at) < 7.0f) s.byDoor = true;
    return s;
}

// The hint a first run needs now: its keys as key caps and what they do, on a card at the top of
// the view, below the level's clock.
void UiOverlay::drawHint(World& world, double now) {
    ControlsUsed used;
    if (const Input* in = world.service<Input>()) {
        for (Key k : {Key::W, Key::A, Key::S, Key::D, Key::Up, Key::Down, Key::Left, Key::Right})
            used.move = used.move || in->key(k);
        used.camera = in->key(Key::C);
        used.fire = in->key(Key::Fire);
        used.jump = in->key(Key::Jump);
        used.door = in->key(Key::Space);
    }
    // Called every frame, even when no hint comes back, so that the hints follow the situation and
    // the keys used throughout. Without an Input service all the keys count as unused.
    std::optional<Hint> hint = hints_.update(world.service<SavedStore>(), situation(world), used, now);
    if (!hint) return;
    HintText t = FirstRunHints::text(*hint);
    ImDrawList* dl = ImGui::GetForegroundDrawList();
    const float s = fit_.scale;
    const float keySize = theme::typeSize(theme::TextRole::Label) * s;
    const float actionSize = theme::typeSize(theme::TextRole::Label) * s;
    ImFont* font = fontFor(actionSize);
    float width = font->CalcTextSizeA(actionSize, FLT_MAX, 0, t.action.c_str()).x;
    std::vector<float> capWidths;
    for (const std::string& k : t.keys) {
        // A cap is its text plus 10 units on either side, but at least 40 wide, so that single
        // letters get a roughly square key.
        capWidths.push_back(std::max(40 * s, font->CalcTextSizeA(keySize, FLT_MAX, 0, k.c_str()).x + 20 * s));
        width += capWidths.back() + 8 * s;
    }
    // With the card's 20 of padding at each end, the 16 added here leaves the action's rect 16
    // units wider than the measured text, so text() has no need to shrink it.
    width += 16 * s;
    const float height = 60 * s;
    glm::vec2 centre = fit_.toWindow(glm::vec2(kCanvasSize.x * 0.5f, 226.0f));
    ScreenRect card{ImVec2(centre.x - width * 0.5f - 20 * s, centre.y - height * 0.5f),
                    ImVec2(centre.x + width * 0.5f + 20 * s, centre.y + height * 0.5f)};
    dl->AddRectFilled(card.min, card.max, colour(theme::kPanel, 1.0f), theme::kPanelRadius * s);
    dl->AddRect(card.min, card.max, colour(theme::kAction, 0.9f), theme::kPanelRadius * s, 0, 2 * s);
    float x = card.min.x + 20 * s;
    for (size_t i = 0; i < t.keys.size(); ++i) {
        ScreenRect cap{ImVec2(x, centre.y - 20 * s), ImVec2(x + capWidths[i], centre.y + 20 * s)};
        dl->AddRectFilled(ImVec2(cap.min.x, cap.min.y + 3 * s), ImVec2(cap.max.x, cap.max.y + 3 * s),
                          colour({0, 0, 0, 0.5f}, 1.0f), 6 * s);
        dl->AddRectFilled(cap.min, cap.max, colour(theme::kText, 1.0f), 6 * s);
        text(dl, cap, t.keys[i], keySize, colour({0.1f, 0.12f, 0.1f, 1}, 1.0f), TextAlign::Center);
        x = cap.max.x + 8 * s;
    }
    ScreenRect action{ImVec2(x + 8 * s, card.min.y), ImVec2(card.max.x - 12 * s, card.max.y)};
    text(dl, action, t.action, actionSize, colour(theme::kText, 1.0f), TextAlign::Left);
}

// The minimap, when the scene has one: a round map in the bottom-left corner, the followed target at
// its centre and a dot for every marker in range (+y on the map is ahead, up on the screen).
void UiOverlay::drawMinimap(World& world) {
    const Minimap* map = world.findComponent<Minimap>();
    // Without a followed target the map has no centre to draw around.
    if (!map || !map->isActiveAndEnabled() || !map->followedTarget()) return;
    constexpr float kRadius = 90.0f;
    // The radius is added to the margin of 24, which puts the centre 114 units from the left and
    // from the bottom of the canvas.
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
        // Blip positions are in radii with y upwards, while canvas y grows downwards, hence the
        // minus: (0, 1) lands 90 units above the centre, on the rim.
        glm::vec2 at = centre + glm::vec2(blip.position.x, -blip.position.y) * kRadius;
        // IM_COL32 packs the channels by shifting without masking, so a value above 255 would
        // spill into the next channel.
        glm::vec4 c = glm::clamp(blip.color, glm::vec4(0.0f), glm::vec4(1.0f));
        dl->AddCircleFilled(toScreen(at), 5.0f * fit_.scale,
                            IM_COL32(int(c.r * 255), int(c.g * 255), int(c.b * 255), 255), 12);
    }
    dl->AddTriangleFilled(toScreen(centre + glm::vec2(0, -8)), toScreen(centre + glm::vec2(-6, 6)),
                          toScreen(centre + glm::vec2(6, 6)), IM_COL32_WHITE);
}

namespace {

// A coin amount whose scene already shows a coin picture beside it (an active Image named for
// coins under the same parent) gets no second coin drawn in front of it.
bool coinPictureBeside(const SceneObject& label) {
    // Only direct siblings count, and the label itself is left out, since its own name may also
    // map to the coin icon.
    const SceneObject* parent = label.parent();
    if (!parent) return false;
    for (const auto& sibling : parent->children())
        if (sibling.get() != &label && sibling->activeInHierarchy() && sibling->get<Image>() &&
            theme::iconFor(sibling->name()) == theme::Icon::Coins)
            return true;
    return false;
}

// Grey, black or white: the channels lie less than 0.08 apart. (0.50, 0.52, 0.55) is neutral,
// (0.2, 0.3, 0.2) is not. The painter swaps neutral colours for the theme's and leaves tinted ones
// as they are.
bool neutral(const glm::vec4& c) {
    return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.08f;
}

// The rect is position and size, so the far edges are x + z and y + w.
bool coversCanvas(const glm::vec4& r) {
    return r.x <= 0 && r.y <= 0 && r.x + r.z >= kCanvasSize.x && r.y + r.w >= kCanvasSize.y;
}

// A panel: a large seen image under which the scene's dialogs and cards lay their widgets.
bool isPanel(const Image& image, const glm::vec4& r) { return isPanelImage(image, r); }

// A dialog dims what lies under it: a panel that holds buttons of its own.
bool isDialog(const SceneObject& obj) {
    for (const auto& child : obj.children())
        if (child->get<Button>()) return true;
    return false;
}

ImU32 shade(const glm::vec4& c, float alpha) { return colour(c, alpha); }

// Three see-through layers, widest first, overlap so that the shadow darkens towards the panel:
// about 0.10, 0.19 and 0.27 at full alpha. It hangs downwards: with a spread of 14 the widest
// layer reaches 7 above the panel and 21 below it.
void softShadow(ImDrawList* dl, const ScreenRect& r, float radius, float spread, float alpha) {
    for (int i = 3; i >= 1; --i) {
        float grow = spread * i / 3.0f;
        dl->AddRectFilled(ImVec2(r.min.x - grow, r.min.y - grow * 0.5f), ImVec2(r.max.x + grow, r.max.y + grow * 1.5f),
                          colour({0, 0, 0, 0.10f}, alpha), radius + grow);
    }
}

}  // namespace

// Behind a menu with no 3D view: an evening sky over the valley's hills, rather than black.
void UiOverlay::drawScenery() {
    // Painted before the canvas clip is pushed, so it fills the whole window and not just the
    // fitted canvas, and the widgets then land on top.
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    ImVec2 size(windowSize_.x, windowSize_.y);
    // The corners are given clockwise from the top left; equal colours in each pair make the
    // gradient run straight down.
    dl->AddRectFilledMultiColor(ImVec2(0, 0), size, IM_COL32(22, 40, 38, 255), IM_COL32(22, 40, 38, 255),
                                IM_COL32(58, 70, 48, 255), IM_COL32(58, 70, 48, 255));
    struct Hill {
        float base, height, waves, phase;
        ImU32 colour;
    };
    // A ridge swings between base - height and base, as shares of the window's height: 0.62 to
    // 0.78 for the first hill, 0.76 to 0.88 for the second, which is painted later and so stands
    // in front.
    const Hill hills[] = {{0.78f, 0.16f, 2.2f, 0.3f, IM_COL32(40, 62, 44, 255)},
                          {0.88f, 0.12f, 3.1f, 1.7f, IM_COL32(30, 48, 34, 255)}};
    for (const Hill& h : hills) {
        // The ridge is cut into 48 strips, each a quad reaching down to the window's bottom.
        // Neighbours share a top point, since top(i + 1) of one is top(i) of the next.
        constexpr int kSteps = 48;
        for (int i = 0; i < kSteps; ++i) {
            auto top = [&](int k) {
                float x = size.x * k / kSteps;
                float u = static_cast<float>(k) / kSteps;
                return ImVec2(x, size.y * (h.base - h.height * 0.5f * (1 + std::sin(u * h.waves * 6.2832f + h.phase))));
            };
            ImVec2 a = top(i), b = top(i + 1);
            dl->AddQuadFilled(a, b, ImVec2(b.x, size.y), ImVec2(a.x, size.y), h.colour);
        }
    }
}

// Climbs from the object through its parents, so that everything inside a panel moves and fades
// with it; the nearest entering ancestor decides. With none, a default Entrance is returned.
theme::Entrance UiOverlay::entranceOf(const SceneObject& obj) const {
    for (const SceneObject* o = &obj; o; o = o->parent())
        if (auto it = entering_.find(o); it != entering_.end()) return it->second;
    return {};
}

// Paints one item according to its widget's type. Fills, pictures apart, call addBackdrop() after
// painting, so labels painted later know what they stand on; buttons likewise set iconOnly_ and
// labelShift_ for their own label.
void UiOverlay::drawItem(World& world, const UiItem& item, double now) {
    SceneObject& obj = *item.object;
    Widget* c = item.widget;
    theme::Entrance in = entranceOf(obj);
    float alpha = item.alpha * in.alpha;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // The rise is in canvas units, so it is added before scaling to the window. It moves the
    // painting only: itemUnder() tests the items without it.
    auto placed = [&](const glm::vec4& canvas) {
        return screenRect(fit_, {canvas.x, canvas.y + in.rise, canvas.z, canvas.w});
    };
    const float s = fit_.scale;
    if (auto* image = dynamic_cast<Image*>(c)) {
        glm::vec4 canvas = image->canvasRect();
        ScreenRect r = placed(canvas);
        glm::vec4 col = image->color;
        // The clip's alpha replaces the image's own; the group's and the entrance's alpha still
        // multiply it when painted.
        if (std::optional<float> clipAlpha = animatedAlpha(obj)) col.a = *clipAlpha;
        if (obj.name() == "Highlight" && obj.parent()) {
            if (!animatedAlpha(obj)) return;  // resting: only the chosen level glows
            // The level chosen in the selection: a glowing ring round its button.
            ScreenRect ring = placed(obj.parent()->get<Widget>() ? obj.parent()->get<Widget>()->canvasRect() : canvas);
            // The floor of 0.3 keeps the ring visible at the low point of its animation.
            float pulse = std::clamp(col.a, 0.3f, 1.0f);
            dl->AddRect(ImVec2(ring.min.x - 4 * s, ring.min.y - 4 * s), ImVec2(ring.max.x + 4 * s, ring.max.y + 4 * s),
                        colour(theme::kAction, alpha * pulse), (theme::kButtonRadius + 4) * s, 0, 5 * s);
            return;
        }
        // Coin images of up to 64 by 64 are replaced by the drawn icon before their sprite is
        // looked at; the icon is a square on the rect's shorter side.
        if (theme::iconFor(obj.name()) == theme::Icon::Coins && canvas.z <= 64 && canvas.w <= 64) {
            drawIcon(dl, theme::Icon::Coins, r.min, std::min(r.max.x - r.min.x, r.max.y - r.min.y), alpha);
            return;
        }
        // When the picture has no texture, drawPicture() returns false and the image goes on to be
        // painted as a plain fill below.
        if (!image->sprite.empty() && drawPicture(world, *image, r, col, alpha)) return;
        std::string caption = theme::captionFor(obj.name());
        if (!caption.empty()) {
            ScreenRect above{ImVec2(r.min.x, r.min.y - 22 * s), ImVec2(r.max.x, r.min.y - 2 * s)};
            // A caption that would rise above the top of the fitted area goes under the image
            // instead.
            if (above.min.y < fit_.offset.y) above = {ImVec2(r.min.x, r.max.y + 2 * s), ImVec2(r.max.x, r.max.y + 22 * s)};
            text(dl, above, caption, theme::typeSize(theme::TextRole::Caption) * s, colour(theme::kText, alpha * 0.85f),
                 TextAlign::Left, hasCamera_);
        }
        if (isPanel(*image, canvas)) {
            // A neutral panel takes the theme's colour. If its alpha is above 0.5, a dialog gets
            // 0.97 and a card keeps its own up to the theme's limit; a fainter one keeps its
            // alpha. Tinted panels stay as the scene has them.
            bool dialog = isDialog(obj);
            // A dialog hides what it covers; a card lets the showroom show through a little.
            if (neutral(col))
                col = glm::vec4(glm::vec3(theme::kPanel), col.a > 0.5f ? (dialog ? 0.97f : std::min(col.a, theme::kPanel.a))
                                                                       : col.a);
            if (dialog) {
                ScreenRect all{ImVec2(0, 0), ImVec2(windowSize_.x, windowSize_.y)};
                // Without the intersect flag this replaces the canvas clip pushed by draw(), so
                // the matching pop is needed to bring that clip back for the rest of the walk.
                dl->PushClipRect(all.min, all.max);  // the dim covers the whole window
                // Painted before the dialog's own shadow and fill, so that it dims only what was
                // painted earlier.
                dl->AddRectFilled(all.min, all.max, colour(theme::kScrim, alpha));
                dl->PopClipRect();
            }
            float radius = theme::kPanelRadius * s;
            softShadow(dl, r, radius, 14 * s, alpha);
            dl->AddRectFilled(r.min, r.max, colour(col, alpha), radius);
            dl->AddRect(r.min, r.max, colour(theme::kPanelEdge, alpha * 0.6f), radius, 0, 1.5f * s);
            addBackdrop(r, col, alpha);
            return;
        }
        float fill = image->fillAmount();
        // A bar is recognised by its shape: at most 40 canvas units high, no sprite, not fully
        // see-through. An image that names a sprite is not taken for one even when its texture is
        // missing.
        if (!coversCanvas(canvas) && canvas.w <= 40 && image->sprite.empty() && col.a > 0.05f) {
            // A bar: a dark track under the filled share.
            dl->AddRectFilled(r.min, r.max, colour(theme::kTrack, alpha), (r.max.y - r.min.y) * 0.5f);
            // Cut after the full-width track is down: a bar 200 wide with a fill of 0.25 is
            // coloured over its first 50. At zero only the track is seen.
            r.max.x = r.min.x + (r.max.x - r.min.x) * fill;
            if (neutral(col) && col.r > 0.9f) col = glm::vec4(glm::vec3(theme::kAction), col.a);
            if (r.max.x > r.min.x) dl->AddRectFilled(r.min, r.max, colour(col, alpha), (r.max.y - r.min.y) * 0.5f);
            return;
        }
        // What is left is a flat fill, cut to its share in the same way. One that covers the
        // canvas keeps square corners, as rounding would leave gaps in the canvas corners.
        r.max.x = r.min.x + (r.max.x - r.min.x) * fill;
        dl->AddRectFilled(r.min, r.max, colour(col, alpha), coversCanvas(canvas) ? 0.0f : 8 * s);
        addBackdrop(r, col, alpha);
    } else if (auto* button = dynamic_cast<Button*>(c)) {
        ScreenRect r = placed(button->canvasRect());
        bool clickable = button->clickable();
        // Disabled outranks pressed and hover. Comparing addresses works because hovered_ points
        // into the same items_ that is being walked.
        theme::ButtonState state = !clickable ? theme::ButtonState::Disabled
                                   : hovered_ == &item && ImGui::IsMouseDown(ImGuiMouseButton_Left)
                                       ? theme::ButtonState::Pressed
                                   : hovered_ == &item ? theme::ButtonState::Hover
                                                       : theme::ButtonState::Normal;
        std::optional<theme::LevelMark> mark = levelMark(obj);
        if (mark && *mark == theme::LevelMark::Locked) state = theme::ButtonState::Disabled;
        glm::vec4 col = theme::buttonFill(button->color, theme::isPrimaryAction(obj.name()), state);
        float radius = theme::kButtonRadius * s;
        // The drop shadow stays 4 units below the resting place while the button sinks by 3, so a
        // pressed button nearly covers it. pressedSink() gives the label the same 3 units and must
        // stay in step.
        float sink = state == theme::ButtonState::Pressed ? 3 * s : 0;
        if (state != theme::ButtonState::Disabled)
            dl->AddRectFilled(ImVec2(r.min.x, r.min.y + 4 * s), ImVec2(r.max.x, r.max.y + 4 * s),
                              colour({0, 0, 0, 0.35f}, alpha), radius);
        r.min.y += sink, r.max.y += sink;
        dl->AddRectFilled(r.min, r.max, colour(col, alpha), radius);
        // Recorded after the sink, so the backdrop matches the button where it is painted.
        addBackdrop(r, col, alpha);
        // A lighter top edge: the button stands up from the panel.
        dl->AddRectFilled(ImVec2(r.min.x + radius, r.min.y + 2 * s), ImVec2(r.max.x - radius, r.min.y + 4 * s),
                          colour({1, 1, 1, state == theme::ButtonState::Disabled ? 0.05f : 0.22f}, alpha));
        if (state == theme::ButtonState::Hover)
            dl->AddRect(r.min, r.max, colour(theme::kText, alpha * 0.8f), radius, 0, 2 * s);
        // The icon takes 0.7 of the button's height, counting at most 44 units of it: a button 60
        // high gets an icon of 30.8. The cases below replace this size and place for level marks
        // and for icons that stand alone.
        float side = std::min(r.max.y - r.min.y, 44 * s) * 0.7f;
        ImVec2 iconAt(r.min.x + 10 * s, (r.min.y + r.max.y - side) * 0.5f);
        theme::Icon icon = theme::iconFor(obj.name());
        if (mark) {
            // The level selection: a lock on a level still closed, a star on one played.
            icon = *mark == theme::LevelMark::Locked ? theme::Icon::Lock
                   : *mark == theme::LevelMark::Played ? theme::Icon::Star
                                                       : theme::Icon::None;
            // A mark replaces the icon chosen by name and sits in the top right corner at 22
            // percent of the button's width. The current level has no icon and gets the badge
            // instead.
            side = (r.max.x - r.min.x) * 0.22f;
            iconAt = ImVec2(r.max.x - side - 10 * s, r.min.y + 10 * s);
            if (*mark == theme::LevelMark::Current) {
                ScreenRect badge{ImVec2(r.min.x + 12 * s, r.max.y - 40 * s), ImVec2(r.max.x - 12 * s, r.max.y - 10 * s)};
                dl->AddRectFilled(badge.min, badge.max, colour(theme::kAction, alpha), 12 * s);
                text(dl, badge, "NEXT", theme::typeSize(theme::TextRole::Caption) * s, colour(theme::kText, alpha),
                     TextAlign::Center);
            }
        }
        const TextLabel* own = obj.get<TextLabel>();
        if (icon != theme::Icon::None && !mark) {
            // The length is counted in bytes, so up to two plain characters count as a sign; a
            // button without a label of its own also ends up here.
            if (!own || own->text.size() <= 2) {
                // A sign for a label ("II", "<"): the icon says it alone.
                side = std::min(r.max.y - r.min.y, r.max.x - r.min.x) * 0.6f;
                iconAt = ImVec2((r.min.x + r.max.x - side) * 0.5f, (r.min.y + r.max.y - side) * 0.5f);
                iconOnly_.insert(&obj);
            } else {
                // Beside the label, the two centred together.
                float size = theme::scaledFontSize(own->fontSize, own->canvasRect().w) * s;
                float width = fontFor(size)->CalcTextSizeA(size, FLT_MAX, 0, own->text.c_str()).x;
                float gap = 8 * s;
                // Icon, gap and text are centred as one group. In a button 200 wide with a text of
                // 90, an icon of 30 and a gap of 8, the icon starts at 36 and the text at 74.
                float left = (r.min.x + r.max.x - width - side - gap) * 0.5f;
                iconAt = ImVec2(std::max(r.min.x + 4 * s, left), (r.min.y + r.max.y - side) * 0.5f);
                labelShift_[&obj] = (side + gap) * 0.5f;
            }
        }
        // Icons fade to half on a disabled button, but level marks do not, so the lock stays clear
        // on a locked level.
        drawIcon(dl, icon, iconAt, side, alpha * (state == theme::ButtonState::Disabled && !mark ? 0.5f : 1.0f));
        if (icon == theme::Icon::Pause) {
            // The key that pauses, told under the button that does.
            ScreenRect below{ImVec2(r.min.x, r.max.y + 6 * s), ImVec2(r.max.x, r.max.y + 26 * s)};
            text(dl, below, "Esc", theme::typeSize(theme::TextRole::Caption) * s, colour(theme::kText, alpha * 0.9f),
                 TextAlign::Center, hasCamera_);
        }
    } else if (auto* label = dynamic_cast<TextLabel*>(c)) {
        // The button has already painted an icon that stands for this text.
        if (iconOnly_.count(&obj)) return;
        ScreenRect r = placed(label->canvasRect());
        if (obj.get<Button>()) r.min.y += pressedSink(obj), r.max.y += pressedSink(obj);
        // Moving the left edge by twice the shift moves the centre by the shift: with a shift of
        // 19 in a rect of 200, the centre goes from 100 to 119, and a centred text of 90 starts at
        // 74, just past the icon and its gap.
        if (auto shift = labelShift_.find(&obj); shift != labelShift_.end()) r.min.x += shift->second * 2;
        glm::vec4 col = label->color;
        std::optional<glm::vec3> under = backdropAt(r);
        // Where the fill below is known the colour is adapted to it; where it is not, the text
        // gets an outline instead when a camera draws behind it.
        if (under) col = legibleTextColour(col, *under);
        std::string shown = label->text;
        float size = theme::scaledFontSize(label->fontSize, label->canvasRect().w);
        long long value = 0;
        if (theme::iconFor(obj.name()) == theme::Icon::Coins && theme::firstNumber(shown, &value)) {
            // An entry made in an earlier frame is kept, so the count carries on. A new one starts
            // from zero only while its panel is still fading in.
            auto [it, fresh] = counters_.try_emplace(&obj);
            if (fresh && in.alpha < 1.0f) it->second.restartFromZero();  // a result panel coming in
            countersSeen_.insert(&obj);
            const long long counted = it->second.shown(value, now);
            // The shown amount lags behind the label's value while it counts, and that lag keeps
            // the tick sounding.
            if (counted != value) coinsCounting_ = true;
            shown = theme::withNumber(shown, counted);
            col = glm::vec4(glm::vec3(theme::kCoins), col.a);
            // The coin colour has replaced the label's, so legibility has to be worked out again
            // for it.
            if (under) col = legibleTextColour(col, *under);
            if (!coinPictureBeside(obj)) {
                float side = std::min(r.max.y - r.min.y, size * 1.2f * s);
                float width = fontFor(size * s)->CalcTextSizeA(size * s, FLT_MAX, 0, shown.c_str()).x;
                float left = label->alignment == TextAlign::Center ? (r.min.x + r.max.x - width) * 0.5f
                             : label->alignment == TextAlign::Right ? r.max.x - width
                                                                    : r.min.x + side + 6 * s;
                // Left-aligned text makes room for the coin; centred and right-aligned text stays
                // put and the coin goes before it. With the rect at 100, a coin of 20 and a scale
                // of 1, the text moves to 126 and the coin stands at 100.
                if (label->alignment == TextAlign::Left) r.min.x += side + 6 * s;
                drawIcon(dl, theme::Icon::Coins,
                         ImVec2(std::max(r.min.x - side - 6 * s, left - side - 6 * s), (r.min.y + r.max.y - side) * 0.5f),
                         side, alpha);
            }
        } else if (theme::isNumeric(shown) && size < theme::typeSize(theme::TextRole::Number) &&
                   theme::typeSize(theme::TextRole::Number) * 1.15f <= label->canvasRect().w) {
            // Only raises the size, and only where the label's rect is at least 15 percent taller
            // than the number size.
            size = theme::typeSize(theme::TextRole::Number);
        }
        // Sizes up to here are in canvas units and are scaled to pixels on the way out.
        text(dl, r, shown, size * s, colour(col, alpha), label->alignment, !under && hasCamera_);
    } else if (auto* slider = dynamic_cast<Slider*>(c)) {
        ScreenRect r = placed(slider->canvasRect());
        // h is half the track's thickness: a rect 40 pixels high gives 8.8 on each side of the
        // middle. It does not fall below 3 pixels.
        float mid = (r.min.y + r.max.y) * 0.5f, h = std::max(3.0f, (r.max.y - r.min.y) * 0.22f);
        dl->AddRectFilled(ImVec2(r.min.x, mid - h), ImVec2(r.max.x, mid + h), colour(theme::kTrack, alpha), h);
        float x = r.min.x + (r.max.x - r.min.x) * slider->normalizedValue();
        glm::vec4 fillCol = neutral(slider->color) ? theme::kAction : slider->color;
        dl->AddRectFilled(ImVec2(r.min.x, mid - h), ImVec2(x, mid + h), colour(fillCol, alpha), h);
        // A slider that cannot be moved shows its fill without a knob.
        if (slider->interactable) {
            float knob = (r.max.y - r.min.y) * 0.48f;
            dl->AddCircleFilled(ImVec2(x, mid + 2 * s), knob, colour({0, 0, 0, 0.35f}, alpha), 20);
            dl->AddCircleFilled(ImVec2(x, mid), knob, colour(theme::kText, alpha), 20);
        }
        // Its name above it, its value at its right end.
        ScreenRect above{ImVec2(r.min.x, r.min.y - 24 * s), ImVec2(r.max.x, r.min.y - 2 * s)};
        std::string caption = theme::captionFor(obj.name());
        // A slider without a caption in the theme shows its object's name.
        text(dl, above, caption.empty() ? obj.name() : caption, theme::typeSize(theme::TextRole::Caption) * s,
             colour(theme::kText, alpha * 0.85f), TextAlign::Left, hasCamera_ && !backdropAt(above));
        // The share of the range, not the raw value: 7.5 on a range of 0 to 10 reads 75%.
        text(dl, above, std::to_string(static_cast<int>(std::lround(slider->normalizedValue() * 100))) + "%",
             theme::typeSize(theme::TextRole::Caption) * s, colour(theme::kText, alpha * 0.85f), TextAlign::Right,
             hasCamera_ && !backdropAt(above));
    } else if (auto* toggle = dynamic_cast<Toggle*>(c)) {
        ScreenRect r = placed(toggle->canvasRect());
        // The box is a square as high as the rect, at its left end. The mark inside is inset by a
        // fifth on each side, so a box of 30 holds a mark of 18.
        float side = r.max.y - r.min.y;
        ImVec2 boxMax(r.min.x + side, r.max.y);
        dl->AddRectFilled(r.min, boxMax, colour(theme::kTrack, alpha), 8 * s);
        dl->AddRect(r.min, boxMax, colour(theme::kPanelEdge, alpha), 8 * s, 0, 2 * s);
        if (toggle->isOn)
            dl->AddRectFilled(ImVec2(r.min.x + side * 0.2f, r.min.y + side * 0.2f),
                              ImVec2(boxMax.x - side * 0.2f, boxMax.y - side * 0.2f), colour(theme::kDanger, alpha),
                              5 * s);
    }
    (void)shade;
}

// Returns false only when there is no texture, which sends drawItem() to its plain fill. A picture
// with a fill of zero draws nothing but still returns true, as it has been dealt with.
bool UiOverlay::drawPicture(World& world, const Image& image, const ScreenRect& rect, glm::vec4 col, float alpha) {
    ImTextureID texture = pictures_.texture(world, image.sprite);
    if (!texture) return false;
    const float s = fit_.scale;
    // A picture on a level's button shows that level; a locked level's is darkened under its lock.
    const SceneObject* owner = image.object().parent();
    std::optional<theme::LevelMark> mark = owner ? levelMark(*owner) : std::nullopt;
    const bool locked = mark == theme::LevelMark::Locked, played = mark == theme::LevelMark::Played;
    // Dims the tint to 30 percent and leaves alpha alone, so the picture gets darker and not more
    // see-through.
    if (locked) col = glm::vec4(glm::vec3(col) * 0.3f, col.a);
    ScreenRect r = rect;
    float fill = image.fillAmount();
    r.max.x = r.min.x + (r.max.x - r.min.x) * fill;
    if (r.max.x <= r.min.x) return true;
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    // The texture's right edge follows the fill, so the picture is cut off and not squeezed: a
    // fill of 0.5 shows its left half.
    dl->AddImageRounded(texture, r.min, r.max, ImVec2(0, 0), ImVec2(fill, 1), colour(col, alpha), 6 * s);
    if (!locked && !played) return true;
    // The button's own mark lies under the picture: it is drawn again over it.
    const float w = r.max.x - r.min.x, h = r.max.y - r.min.y;
    if (locked) {
        float side = std::min(w, h) * 0.5f;
        drawIcon(dl, theme::Icon::Lock, ImVec2((r.min.x + r.max.x - side) * 0.5f, (r.min.y + r.max.y - side) * 0.5f),
                 side, alpha);
    } else {
        float side = std::min(w, h) * 0.32f;
        drawIcon(dl, theme::Icon::Star, ImVec2(r.max.x - side - 6 * s, r.min.y + 6 * s), side, alpha);
    }
    return true;
}

// How far a label moves down with its pressed button, in pixels. It compares objects and not
// items, because the label and the button are separate items of one object.
float UiOverlay::pressedSink(const SceneObject& obj) const {
    if (!hovered_ || hovered_->object != &obj || !ImGui::IsMouseDown(ImGuiMouseButton_Left)) return 0;
    const auto* b = obj.get<Button>();
    return b && b->clickable() ? 3 * fit_.scale : 0;
}

// The level selection's buttons: levels under a strip named "Strip", marked by which can be chosen.
std::optional<theme::LevelMark> UiOverlay::levelMark(const SceneObject& obj) const {
    const SceneObject* strip = obj.parent();
    // rfind with position 0 tests the start of the name, so "Level 3" passes and "Next Level" does
    // not.
    if (!strip || strip->name() != "Strip" || obj.name().rfind("Level", 0) != 0) return std::nullopt;
    if (auto it = levelMarks_.find(&obj); it != levelMarks_.end()) return it->second;
    return std::nullopt;
}

void UiOverlay::markLevels() {
    levelMarks_.clear();
    std::vector<const SceneObject*> levels;
    std::vector<bool> unlocked;
    for (const UiItem& item : items_) {
        const SceneObject* strip = item.object->parent();
        if (item.widget == nullptr || !strip || strip->name() != "Strip" || item.object->name().rfind("Level", 0) != 0)
            continue;
        // An object can appear in items_ with other widgets too; counting only its button keeps
        // the two lists at one entry per level.
        auto* b = dynamic_cast<Button*>(item.widget);
        if (!b) continue;
        levels.push_back(item.object);
        unlocked.push_back(b->interactable);
    }
    // Marks come back in the order the buttons have in items_, which therefore has to be the order
    // of the levels; the loop pairs them by index.
    std::vector<theme::LevelMark> marks = theme::levelMarks(unlocked);
    for (size_t i = 0; i < levels.size(); ++i) levelMarks_[levels[i]] = marks[i];
}

// Panels come in: each one first seen this frame starts its entrance; one no longer drawn forgets it.
void UiOverlay::trackEntrances(double now) {
    std::unordered_map<const SceneObject*, double> seen;
    entering_.clear();
    for (const UiItem& item : items_) {
        auto* image = dynamic_cast<Image*>(item.widget);
        if (!image || !isPanel(*image, image->canvasRect())) continue;
        auto it = shownSince_.find(item.object);
        // A panel not seen last frame starts at age zero. Since the map is rebuilt from this
        // frame's items, a panel that closes and opens again makes its entrance anew.
        double since = it == shownSince_.end() ? now : it->second;
        seen[item.object] = since;
        float t = static_cast<float>(now - since);
        // Past this age the panel is left out of entering_, and entranceOf() falls back to the
        // default.
        if (t < theme::kEntranceSeconds) entering_[item.object] = theme::entrance(t);
    }
    shownSince_ = std::move(seen);
}

void UiOverlay::addBackdrop(const ScreenRect& r, const glm::vec4& col, float groupAlpha) {
    float a = std::clamp(col.a * groupAlpha, 0.0f, 1.0f);
    // A fill that can hardly be seen, or one without area, tells a label nothing.
    if (a < 0.05f || r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    std::optional<glm::vec3> under = backdropAt(r);
    // Over the 3D view only a mostly opaque fill says what a label will stand on.
    if (!under && a < 0.5f) return;
    // Blends the fill over what was recorded below it: white at 0.5 over black is remembered as
    // mid grey. With nothing recorded the fill's own colour stands.
    glm::vec3 seen = under ? glm::mix(*under, glm::vec3(col), a) : glm::vec3(col);
    backdrops_.push_back({r, seen});
}

// Searches from the newest fill back, so the topmost one wins. Only the middle of the rect is
// tested, so a label across two fills is judged by the one under its centre.
std::optional<glm::vec3> UiOverlay::backdropAt(const ScreenRect& r) const {
    ImVec2 middle((r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f);
    for (auto it = backdrops_.rbegin(); it != backdrops_.rend(); ++it)
        if (it->rect.contains(middle)) return it->colour;
    return std::nullopt;
}

// The interface's sounds, through the run's button sound so that the sound settings apply: a soft
// tick when the pointer comes onto a button that can be pressed, a click when one is pressed.
// How many sounds the world has started, and when its newest one-shot began: changes whenever any
// source starts playing.
std::pair<long long, double> UiOverlay::soundStarts(World& world) {
    // One-shots are counted while their source still lists them. The newest start time catches the
    // case where one leaves the list as another joins it and the count stays the same; it is -1
    // when there are none.
    long long plays = 0;
    double newest = -1;
    for (AudioSource* a : world.findAllComponents<AudioSource>()) {
        plays += a->playCount();
        if (!a->oneShots().empty()) newest = std::max(newest, a->oneShots().back().startedAt);
        plays += static_cast<long long>(a->oneShots().size());
    }
    return {plays, newest};
}

// With pressed false this is the hover check of each frame, which sounds only on arriving at a new
// target; with pressed true it plays the click straight away and leaves lastHovered_ alone.
void UiOverlay::playFeedback(World& world, bool pressed) {
    if (!pressed) {
        const SceneObject* over = nullptr;
        if (hovered_ && hovered_->input != UiInput::None && hovered_->input != UiInput::Block)
            over = hovered_->object;
        bool entered = over && over != lastHovered_;
        // Stored even when null, so that leaving a widget and coming back sounds again.
        lastHovered_ = over;
        if (!entered) return;
    }
    playInterfaceSound(world, pressed ? "ui_click" : "ui_hover", pressed ? 1.0f : 0.5f);
}

// Returns whether the sound was started, which draw() uses to note the time of the last coin tick.
// A missing or inactive button sound makes this a quiet no.
bool UiOverlay::playInterfaceSound(World& world, const std::string& clip, float volume) {
    SceneObject* holder = world.findPath("/SoundsManager/Tracks/ButtonSound");
    AudioSource* source = holder ? holder->get<AudioSource>() : nullptr;
    if (!source || !source->isActiveAndEnabled()) return false;
    source->playOneShot(clip, volume);
    return true;
}

// Asks whether a press in the middle of the widget would land on that very object, not on
// something above it. It uses the fit, items and banner strips of the last layout, so a frame must
// have been drawn first.
bool UiOverlay::clickReaches(World& world, const std::string& path) const {
    std::optional<glm::vec4> r = widgetRect(world, path);
    if (!r) return false;
    const UiItem* item = itemUnder(world, ImVec2(r->x + r->z * 0.5f, r->y + r->w * 0.5f));
    return item && item->input != UiInput::Block && item->object == world.findPath(path);
}

// Gives the window rect, as position and size, of the object's first live and enabled widget,
// using the last fit. An inactive object has none.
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
        // layOut() stored strips for visible banners only, so the index moves on only for those,
        // in the same order. The bound covers a banner that became visible after the layout, for
        // instance through this frame's click.
        if (!b.visible() || strip >= bannerStrips_.size()) continue;
        const ScreenRect& r = bannerStrips_[strip++];
        // Undoes the banner's height and the factor 1.4 to get the window's pixels per canvas
        // unit. Strips are sized by the window, so fit_.scale would not match them.
        float textScale = (r.max.y - r.min.y) / (static_cast<float>(b.size.height) * 1.4f);
        dl->AddRectFilled(r.min, r.max, IM_COL32(250, 244, 220, 255));
        dl->AddRect(r.min, r.max, IM_COL32(200, 160, 40, 255), 0, 0, 2 * textScale);
        text(dl, r, "Test Ad  |  " + b.unitId, 20 * textScale, IM_COL32(60, 50, 20, 255), TextAlign::Center);
        // Under a full-screen ad the banner takes no clicks.
        if (!full && pressedInside(r)) sim.clickBanner();
    }
    if (!full) {
        // A negative time means no ad is up, so the next one starts its countdown afresh.
        fullScreenShownAt_ = -1;
        return;
    }
    double now = world.time().realTime();
    // The start is noted once per ad; another unit taking over without a frame in between restarts
    // the count.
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
            // Rounded up, so an ad of 30 seconds still says 30 after half a second and reaches 0
            // only at its end. The lower bound keeps an ad left open longer at 0.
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
    // The close button lies inside the ad's rect, so it is tested first; otherwise closing would
    // count as a click on the ad.
    if (pressedInside(close))
        sim.closeFullScreen();
    else if (pressedInside(all))
        sim.clickFullScreen();
}

}  // namespace wg
