#pragma once
// VehicleSettings: the vehicle controller's settings, one for the whole run (a world service that
// the first user creates). The mobile control mode chooses the on-screen driving controls.
#include "engine/core/world.h"

namespace wg {

class VehicleSettings {
  public:
    enum class MobileController { TouchButtons = 0, Tilt = 1, SteeringWheel = 2 };

    // The run's settings, created on first use.
    static VehicleSettings& of(World& world);

    MobileController mobileController() const { return mobileController_; }
    int mobileControllerMode() const { return static_cast<int>(mobileController_); }
    void setMobileController(MobileController mode) { mobileController_ = mode; }

  private:
    MobileController mobileController_ = MobileController::TouchButtons;
};

}  // namespace wg
