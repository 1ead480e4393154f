/*
 * Drives a CharacterMover from input, gravity and wall contacts. onTick builds moveDirection, adds
 * a slide when the recorded wall normal is too steep, and moves once. onMoverHit records that
 * normal and may start the heal effect, which a delayed call removes.
 */
#include "player/controller.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace wg {

namespace {

constexpr glm::vec3 kUp{0, 1, 0};
constexpr double kHealSeconds = 1.9;
constexpr float kSlopeTolerance = 1e-3f;  // degrees

float angleFromUp(glm::vec3 normal) {
    const float length = glm::length(normal);
    // Before the first wall contact the normal is zero, which counts as flat; the negated test
    // also catches NaN.
    if (!(length > 0)) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(kUp, normal / length), -1.0f, 1.0f)));
}

}  // namespace

void Controller::describe(Describe<Controller>& d) {
    d.field("moveSpeed", &Controller::moveSpeed);
    d.field("slideSpeed", &Controller::slideSpeed);
    d.field("healFX", &Controller::healFX);
    d.method("RemoveHealFX", &Controller::RemoveHealFX);
}

void Controller::onFirstTick() {
    con = object().get<CharacterMover>();
}

void Controller::onTick() {
    if (!con) return;
    const float dt = world()->time().deltaTime();
    if (con->isGrounded()) {
        const auto* input = world()->service<Input>();
        const float h = input ? input->axis("Horizontal") : 0;
        const float v = input ? input->axis("Vertical") : 0;
        const glm::vec3 wish(h, 0, v);
        moveDirection = glm::length(wish) > 0 ? glm::normalize(wish) : glm::vec3(0.0f);
        if (glm::length(moveDirection) > 0) object().lookAt(object().position() + moveDirection);
        moveDirection *= moveSpeed;
        // Set after the scaling, so moveSpeed does not multiply the jump.
        if (input && input->button("Jump")) moveDirection.y = jumpSpeed;
    }
    // dt applies twice, to velocity here and to distance in the move: at dt 0.02 a jump of 8
    // becomes 7.6 and asks for a rise of 0.152.
    moveDirection.y -= gravity * dt;
    isOnSlope = angleFromUp(hitNormal) > con->slopeLimit + kSlopeTolerance;
    con->move((moveDirection + slideVector()) * dt);
}

void Controller::onMoverHit(const MoverHit& hit) {
    if (!hit.collider) return;
    SceneObject& touched = hit.collider->object();
    if (!touched.compareTag("Wall")) return;
    if (touched.name() == "Step3" && !isHealing) StartHealFX();
    hitNormal = hit.normal;
    hitPoint = hit.point;
}

void Controller::RemoveHealFX() {
    if (fx) world()->destroy(fx.get());
    fx = nullptr;
    isHealing = false;
}

glm::vec3 Controller::slideVector() const {
    if (!isOnSlope) return glm::vec3(0.0f);
    // Points downhill with length sin(slope) times slideSpeed: normal (0.6, 0.8, 0) and speed 3
    // give (1.44, -1.08, 0).
    return -glm::cross(glm::cross(hitNormal, kUp), hitNormal) * slideSpeed;
}

void Controller::StartHealFX() {
    SceneObject* fxPos = object().find("FXPos");
    if (!healFX || !fxPos) return;
    fx = world()->instantiate(*healFX, fxPos);
    // Set only once the effect has been requested, so a missing healFX or FXPos lets the next
    // touch try again.
    isHealing = true;
    invokeAfter("RemoveHealFX", kHealSeconds, [this] { RemoveHealFX(); });
}

}  // namespace wg
