#pragma once
// VehicleController: the drivable car, a ray-cast vehicle over the Physics service. Each physics
// tick it reads the driver's command (drive_input.h: the named axes and keys, plus the on-screen
// controls that the run's mobile control mode selects), advances its speed and heading
// (VehicleMotion), stops against solid obstacles ahead, and rides on the ground found by a ray
// down (falling when there is none). The object should carry a kinematic RigidBody and a
// BoxCollider (the Vehicle prefab does), so that trigger volumes such as a parking "Target" see it.
//
// Getting in and out: a level swaps the character and the vehicle with its timed switches
// (deactivating one object, activating the other, with their cameras and the vehicle HUD). The
// vehicle drives only while active; each activation starts it at rest with the controls let go, so
// a vehicle left and later re-entered never lurches off with an old speed or a held button.
//
// Hits: running into a solid collider whose object carries `hitTag` raises `onHit` once per
// touch. Pushing on against the same obstacle, or creeping up to it again, is the same touch; a
// new one begins once the bumper has got clear of it (backed off or steered away) or the vehicle
// meets another tagged collider. The play scene binds it to the level run, which counts the hit
// towards its three-hit failure.
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/physics/physics_events.h"
#include "engine/reflect/describe.h"
#include "engine/ui/events.h"
#include "platform/vehicle/mobile_drive_controls.h"
#include "platform/vehicle/vehicle_motion.h"

namespace wg {

class VehicleController : public ScriptComponent {
  public:
    // The HUD's on-screen controls; when empty, those on the vehicle's own object, if any.
    Ref<MobileDriveControls> controls;
    float maxSpeed = 20.0f;
    float reverseSpeed = 6.0f;
    float acceleration = 8.0f;
    float brakeDeceleration = 20.0f;
    float maxSteerAngle = 30.0f;
    float wheelBase = 2.6f;
    float rideHeight = 0.5f;      // from the ground to the object's origin
    float bodyHalfLength = 2.0f;  // from the origin to the front bumper
    float groundProbe = 2.0f;     // how far above and below the origin the ground is looked for
    std::string hitTag = "Wall";  // obstacles whose touch counts as a hit; empty: none counts
    EventList onHit;

    static void describe(Describe<VehicleController>& d) {
        d.field("controls", &VehicleController::controls);
        d.field("maxSpeed", &VehicleController::maxSpeed);
        d.field("reverseSpeed", &VehicleController::reverseSpeed);
        d.field("acceleration", &VehicleController::acceleration);
        d.field("brakeDeceleration", &VehicleController::brakeDeceleration);
        d.field("maxSteerAngle", &VehicleController::maxSteerAngle);
        d.field("wheelBase", &VehicleController::wheelBase);
        d.field("rideHeight", &VehicleController::rideHeight);
        d.field("bodyHalfLength", &VehicleController::bodyHalfLength);
        d.field("groundProbe", &VehicleController::groundProbe);
        d.field("hitTag", &VehicleController::hitTag);
        d.field("onHit", &VehicleController::onHit);
        d.field("speed", &VehicleController::speedShown);
    }

    void onActivate() override;
    void onDeactivate() override;
    void onPhysicsTick() override;

    float speed() const { return motion_.speed(); }
    bool grounded() const { return grounded_; }
    float steerAngle() const { return motion_.steerAngle(); }  // the front wheels', degrees, right positive

  private:
    VehicleTuning tuning() const;
    MobileDriveControls* activeControls() const;
    // The first solid collider within `length` of the origin, forwards (1) or backwards (-1).
    std::optional<RayCastHit> obstacleAlong(float length, float direction) const;
    void touched(const RayCastHit& obstacle, float direction);
    void rideOnGround(float dt);
    void comeToRest();

    VehicleMotion motion_;
    float fallSpeed_ = 0.0f;
    bool grounded_ = false;
    Ref<Collider> touching_;  // the obstacle of the current touch, until the bumper clears it
    float touchDirection_ = 1.0f;
    float touchDistance_ = 0.0f;  // from the origin to the obstacle when the touch began
    float speedShown = 0.0f;      // the speed, for scenario checks and the HUD
};

}  // namespace wg
