/*
 * Switches between cameras by activating their objects. The C key and changeCamera share one path:
 * turn the current one off, search onward for a filled entry, store its index, turn it on and log
 * it.
 */
#include "player/camera_index_change.h"

#include "engine/core/world.h"
#include "engine/input/input.h"

namespace wg {

void CameraIndexChange::onFirstTick() {
    // Entry 0 is left as it is here; when filled, it is the one activated below.
    for (size_t i = 1; i < cameras.size(); ++i) setCameraActive(static_cast<int>(i), false);
    currentCameraIndex = 0;
    int first = nextFilled(0);
    if (first < 0) return;
    currentCameraIndex = first;
    setCameraActive(first, true);
    logEnabled(first);
}

void CameraIndexChange::onTick() {
    Input* input = world()->service<Input>();
    if (input && input->keyDown(Key::C)) changeCamera();
}

void CameraIndexChange::changeCamera() {
    if (!hasCamera()) return;
    world()->log().info("C button has been pressed. Switching to the next camera");
    int previous = currentCameraIndex;
    // With entries 0 and 2 filled and 1 empty, leaving 0 tries 1 and lands on 2, and leaving 2
    // wraps to 0. A lone camera is found again and switched back on.
    int next = previous + 1 < static_cast<int>(cameras.size()) ? previous + 1 : 0;
    setCameraActive(previous, false);
    currentCameraIndex = nextFilled(next);
    setCameraActive(currentCameraIndex, true);
    logEnabled(currentCameraIndex);
}

bool CameraIndexChange::hasCamera() const {
    return nextFilled(0) >= 0;
}

int CameraIndexChange::nextFilled(int index) const {
    int n = static_cast<int>(cameras.size());
    // An empty list skips the loop, so the modulo never divides by zero.
    for (int k = 0; k < n; ++k) {
        int i = (index + k) % n;
        if (cameras[i]) return i;
    }
    return -1;
}

void CameraIndexChange::setCameraActive(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(cameras.size())) return;
    if (Camera* camera = cameras[index].get()) camera->object().setActive(on);
}

void CameraIndexChange::logEnabled(int index) {
    if (Camera* camera = cameras[index].get())
        world()->log().info("Camera with name: " + camera->object().name() + ", is now enabled");
}

}  // namespace wg
