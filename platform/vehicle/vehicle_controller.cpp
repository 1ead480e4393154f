/*
 * Drives the car once per physics tick: the command goes through VehicleMotion, which gives a turn
 * and a speed, and the car then moves unless a ray finds an obstacle in its way. Height is settled
 * last, at the place the car has reached. The touching_ fields carry the current contact from tick
 * to tick, so that one touch raises onHit once.
 */
#include "platform/vehicle/vehicle_controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "platform/vehicle/drive_input.h"
#include "platform/vehicle/vehicle_settings.h"

namespace wg {

namespace {
constexpr float kGravity = 9.81f;
// How much farther than at the touch the bumper must get from an obstacle before running into it
// again counts as a new hit.
constexpr float kTouchClearance = 0.25f;
// Surfaces ahead facing up at least this much (slopes up to 45 degrees) are ground, not obstacles.
constexpr float kDrivableNormalY = 0.7071f;
}  // namespace

void VehicleController::onActivate() {
    comeToRest();
}

void VehicleController::onDeactivate() {
    comeToRest();
}

// Forgetting touching_ here means that running into the same obstacle after the vehicle is
// activated again counts as a new touch.
void VehicleController::comeToRest() {
    motion_.stop();
    fallSpeed_ = 0.0f;
    speedShown = 0.0f;
    touching_ = nullptr;
    if (MobileDriveControls* c = activeControls()) c->release();
}

VehicleTuning VehicleController::tuning() const {
    // The handbrake and coasting decelerations and highSpeedSteer are not set here, so they keep
    // the defaults of VehicleTuning.
    VehicleTuning t;
    t.maxSpeed = maxSpeed;
    t.reverseSpeed = reverseSpeed;
    t.acceleration = acceleration;
    t.brakeDeceleration = brakeDeceleration;
    t.maxSteerAngle = maxSteerAngle;
    t.wheelBase = wheelBase;
    return t;
}

MobileDriveControls* VehicleController::activeControls() const {
    if (MobileDriveControls* c = controls.get()) return c;
    return object().get<MobileDriveControls>();
}

void VehicleController::onPhysicsTick() {
    World& w = *world();
    float dt = w.time().fixedDeltaTime();
    DriveCommand command =
        readDriveCommand(w.service<Input>(), VehicleSettings::of(w).mobileController(), activeControls());
    float turn = motion_.step(command, tuning(), dt);

    SceneObject& self = object();
    // The turn is multiplied on the left, so it is about the world's vertical axis even when the
    // car is tilted. It comes before the move, so this tick's travel follows the new heading.
    self.setRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * self.rotation());
    float travel = motion_.speed() * dt;
    if (travel != 0.0f) {
        float direction = travel > 0 ? 1.0f : -1.0f;
        // The ray starts at the origin, so it must cover the body as well as the step: at speed 20
        // with a tick of 0.02 seconds it is 2 + 0.4 = 2.4 long.
        if (std::optional<RayCastHit> obstacle =
                obstacleAlong(bodyHalfLength + std::fabs(travel), direction)) {
            // The position is left alone, so the car stops up to one step short of the obstacle.
            motion_.stop();
            touched(*obstacle, direction);
        } else {
            // The check looks the way the touch was made, even when the car now backs off. A touch
            // begun at 2.3 ends once the ray of 2.55 no longer meets that collider first.
            if (touching_) {
                std::optional<RayCastHit> near =
                    obstacleAlong(touchDistance_ + kTouchClearance, touchDirection_);
                if (!near || near->collider != touching_.get()) touching_ = nullptr;
            }
            glm::vec3 f = self.forward();
            glm::vec3 flat = glm::length(glm::vec2(f.x, f.z)) > 1e-6f ? glm::normalize(glm::vec3(f.x, 0, f.z))
                                                                      : glm::vec3(0, 0, 1);
            self.setPosition(self.position() + flat * travel);
        }
    }
    // This runs for a standing car too, so it still falls when the ground under it goes away.
    rideOnGround(dt);
    speedShown = motion_.speed();
}

void VehicleController::touched(const RayCastHit& obstacle, float direction) {
    // Returning early keeps the distance of the first contact, from which the clearance is
    // measured.
    if (touching_.get() == obstacle.collider) return;
    touching_ = obstacle.collider;
    touchDirection_ = direction;
    touchDistance_ = obstacle.distance;
    if (!hitTag.empty() && obstacle.collider->object().tag() == hitTag) invoke(onHit);
}

std::optional<RayCastHit> VehicleController::obstacleAlong(float length, float direction) const {
    Physics* physics = world()->service<Physics>();
    if (!physics) return std::nullopt;
    const SceneObject& self = object();
    glm::vec3 f = self.forward() * direction;
    glm::vec3 dir = glm::length(glm::vec2(f.x, f.z)) > 1e-6f ? glm::normalize(glm::vec3(f.x, 0, f.z))
                                                             : glm::vec3(0, 0, direction);
    auto notSelf = [&self](const Collider& c) {
        return &c.object() != &self && !c.object().isChildOf(&self);
    };
    // The ray begins inside the car, so without the filter it could hit the car's own colliders or
    // those of its children.
    std::optional<RayCastHit> hit = physics->rayCast(self.position(), dir, length, kAllLayers, false, notSelf);
    // Ground rising ahead (a terrain's slope, a ramp) is driven up by rideOnGround, not run into.
    if (hit && hit->normal.y >= kDrivableNormalY) return std::nullopt;
    return hit;
}

void VehicleController::rideOnGround(float dt) {
    SceneObject& self = object();
    Physics* physics = world()->service<Physics>();
    glm::vec3 p = self.position();
    auto notSelf = [&self](const Collider& c) {
        return &c.object() != &self && !c.object().isChildOf(&self);
    };
    std::optional<RayCastHit> ground;
    // The ray starts groundProbe above the origin and ends groundProbe + rideHeight below it, so
    // by default ground up to 2 units above the origin is found and the car is lifted onto it.
    if (physics)
        ground = physics->rayCast(p + glm::vec3(0, groundProbe, 0), {0, -1, 0},
                                  groundProbe * 2.0f + rideHeight, kAllLayers, false, notSelf);
    // This is the height free fall would give this tick. Ground that would hold the car at or
    // above it wins; lower ground leaves the car falling, with fallSpeed_ growing until they meet.
    float fallen = p.y - (fallSpeed_ + kGravity * dt) * dt;
    if (ground && ground->point.y + rideHeight >= fallen) {
        grounded_ = true;
        fallSpeed_ = 0.0f;
        p.y = ground->point.y + rideHeight;
    } else {
        grounded_ = false;
        fallSpeed_ += kGravity * dt;
        p.y = fallen;
    }
    self.setPosition(p);
}

}  // namespace wg
