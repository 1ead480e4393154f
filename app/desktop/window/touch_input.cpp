/*
 * Finger events are folded into a map of the fingers now on the screen as they arrive; once a
 * frame draw() turns that map and the mouse button into one list of canvas points for the pad. The
 * pad works out what is pressed, its result is applied to the driven vehicle's controls, and the
 * same state is then painted. The controls worked last are remembered between frames, so that they
 * can be released when the vehicle changes or time stops.
 */
#include "app/desktop/window/touch_input.h"

#include <imgui/imgui.h>

#include <cmath>
#include <vector>

#include "app/desktop/view/canvas_fit.h"
#include "engine/core/world.h"
#include "platform/vehicle/mobile_drive_controls.h"
#include "platform/vehicle/vehicle_controller.h"

namespace wg {

namespace {

constexpr long long kMouse = -1;

// The controls of the vehicle being driven: an active, enabled controller's.
MobileDriveControls* drivenControls(const World& world) {
    for (VehicleController* v : world.findAllComponents<VehicleController>()) {
        if (!v->enabled() || !v->object().activeInHierarchy()) continue;
        // A controller's own reference comes first, then a component on its object; with neither,
        // the search goes on to the next controller.
        if (MobileDriveControls* c = v->controls.get()) return c;
        if (MobileDriveControls* c = v->object().get<MobileDriveControls>()) return c;
    }
    return nullptr;
}

ImVec2 im(glm::vec2 p) {
    return {p.x, p.y};
}

ImU32 shade(bool pressed, glm::ivec3 c) {
    // At rest the colour is halved and see-through: the gas green 70, 190, 90 becomes 35, 95, 45
    // at alpha 150.
    return pressed ? IM_COL32(c.r, c.g, c.b, 255) : IM_COL32(c.r / 2, c.g / 2, c.b / 2, 150);
}

}  // namespace

void TouchInput::handle(const SDL_Event& e, SDL_Window* window) {
    if (e.type != SDL_FINGERDOWN && e.type != SDL_FINGERMOTION && e.type != SDL_FINGERUP) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // SDL gives finger positions as fractions of the window, so 0.5 across a window 1280 wide is
    // stored as 640.
    const glm::vec2 windowSize(w, h);
    const long long id = static_cast<long long>(e.tfinger.fingerId);
    // A lifted finger must leave the map, or it would go on pressing in draw().
    if (e.type == SDL_FINGERUP)
        fingers_.erase(id);
    else
        fingers_[id] = glm::vec2(e.tfinger.x, e.tfinger.y) * windowSize;
}

void TouchInput::draw(World& world, const CanvasFit& fit, float dt) {
    // Cleared before the early return below, so that no region outlives the drive.
    regions_.clear();
    MobileDriveControls* controls = drivenControls(world);
    if (world.time().timeScale() <= 0.0f) controls = nullptr;  // paused: the pad is put away
    if (held_.get() != controls) {
        // Driving ended, paused or changed vehicle: nothing stays pressed on the old controls.
        pad_.release(held_.get());
        held_ = Ref<MobileDriveControls>(controls);
    }
    if (!controls) return;
    const TouchDrivePad::Mode mode = VehicleSettings::of(world).mobileController();
    std::vector<TouchPointer> down;
    auto toCanvas = [&fit](glm::vec2 p) { return fit.toCanvas(p); };
    for (const auto& [id, at] : fingers_) down.push_back({id, toCanvas(at)});
    const ImGuiIO& io = ImGui::GetIO();
    if (io.MouseDown[0]) down.push_back({kMouse, toCanvas(glm::vec2(io.MousePos.x, io.MousePos.y))});
    // update() has to come before apply() and drawPad(), which both use the state it leaves.
    pad_.update(mode, down, dt);
    pad_.apply(*controls);
    drawPad(fit, mode);
}

void TouchInput::drawPad(const CanvasFit& fit, TouchDrivePad::Mode mode) {
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    const PadLayout& l = pad_.layout();
    const PadState& s = pad_.state();
    const float k = fit.scale;
    auto box = [&](const PadRect& r, bool pressed, glm::ivec3 c, const char* label, const char* name) {
        const glm::vec2 a = fit.toWindow(r.min), b = fit.toWindow(r.min + r.size);
        // A region holds a corner and a size, hence b - a.
        if (pressed) regions_.push_back(CombatRegion{name, glm::vec4(a, b - a), c});
        dl->AddRectFilled(im(a), im(b), shade(pressed, c), 14 * k);
        dl->AddRect(im(a), im(b), IM_COL32(255, 255, 255, pressed ? 255 : 160), 14 * k, 0, 2 * k);
        const float size = 22 * k;
        const ImVec2 t = ImGui::GetFont()->CalcTextSizeA(size, 1e9f, 0, label);
        dl->AddText(ImGui::GetFont(), size, ImVec2((a.x + b.x - t.x) / 2, (a.y + b.y - t.y) / 2),
                    IM_COL32(255, 255, 255, 240), label);
    };
    box(l.gas, s.gas, kGas, "GAS", "gas-held");
    box(l.brake, s.brake, kBrake, "BRAKE", "brake-held");
    if (TouchDrivePad::hasButtons(mode)) {
        box(l.left, s.left, kTurn, "<", "left-held");
        box(l.right, s.right, kTurn, ">", "right-held");
    }
    if (TouchDrivePad::hasWheel(mode)) {
        const glm::vec2 c = fit.toWindow(l.wheelCentre);
        const float r = l.wheelRadius * k;
        const bool held = pad_.wheelHeld();
        dl->AddCircleFilled(im(c), r, IM_COL32(20, 24, 30, held ? 170 : 120), 48);
        dl->AddCircle(im(c), r * 0.92f, IM_COL32(230, 230, 230, held ? 255 : 190), 48, 10 * k);
        const float turn = s.wheel * TouchDrivePad::kFullLock;
        for (float spoke : {0.0f, 2.0944f, 4.1888f}) {
            const float a = turn + spoke + 3.14159f;  // one spoke straight down at rest
            // Angle 0 points up, since y grows downwards: at rest the first spoke has a = pi,
            // which gives (0, 1), straight down.
            const glm::vec2 d(std::sin(a), -std::cos(a));
            dl->AddLine(im(c + d * r * 0.18f), im(c + d * r * 0.88f), IM_COL32(230, 230, 230, 220), 8 * k);
        }
        const glm::vec2 top = c + glm::vec2(std::sin(turn), -std::cos(turn)) * r * 0.92f;
        dl->AddCircleFilled(im(top), 9 * k, IM_COL32(kKnob.r, kKnob.g, kKnob.b, 255), 16);  // which way is up
        // Smaller turns, up to 0.3 either way, are drawn but not reported as a region.
        if (std::abs(s.wheel) > 0.3f)
            regions_.push_back(CombatRegion{s.wheel > 0 ? "wheel-right" : "wheel-left",
                                            glm::vec4(top - 6 * k, glm::vec2(12 * k)), kKnob});
        dl->AddCircleFilled(im(c), r * 0.18f, IM_COL32(60, 64, 72, 255), 24);
    }
}

}  // namespace wg
