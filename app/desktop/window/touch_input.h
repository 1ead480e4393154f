#pragma once
// TouchInput: the phone's on-screen driving controls in the window. While the player drives and the
// game runs it draws the drive pad of the run's mobile control mode (pedals, turn buttons or the
// steering wheel) at its canvas places and works it with the fingers on a touch screen (SDL finger
// events) and with the mouse's left button, handing the result to the vehicle's controls.
#include <SDL2/SDL.h>

#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "app/desktop/window/combat_pass.h"
#include "engine/core/ref.h"
#include "platform/vehicle/mobile_drive_controls.h"
#include "platform/vehicle/touch_drive_pad.h"

namespace wg {

struct CanvasFit;
class World;

class TouchInput {
  public:
    // Every SDL event; fingers are kept in the window's pixels.
    void handle(const SDL_Event& e, SDL_Window* window);
    // Between ImGui::NewFrame and ImGui::Render, before the scene's UI; the mouse is ImGui's.
    void draw(World& world, const CanvasFit& fit, float dt);
    // The pressed controls and a turned wheel drawn last, in window pixels, for the screenshots.
    const std::vector<CombatRegion>& regions() const { return regions_; }

    static constexpr glm::ivec3 kGas{70, 190, 90};
    static constexpr glm::ivec3 kBrake{210, 70, 60};
    static constexpr glm::ivec3 kTurn{80, 130, 220};
    static constexpr glm::ivec3 kKnob{240, 176, 56};

  private:
    void drawPad(const CanvasFit& fit, TouchDrivePad::Mode mode);

    std::map<long long, glm::vec2> fingers_;  // window pixels
    TouchDrivePad pad_;
    std::vector<CombatRegion> regions_;
    Ref<MobileDriveControls> held_;  // the controls the pad worked last, to let go of them
};

}  // namespace wg
