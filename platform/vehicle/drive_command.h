#pragma once
// What the driver asks of the vehicle this step.
namespace wg {

struct DriveCommand {
    float throttle = 0.0f;  // -1 (reverse, or brake while rolling forward) .. 1 (forward)
    float steer = 0.0f;     // -1 (left) .. 1 (right)
    bool handbrake = false;
};

}  // namespace wg
