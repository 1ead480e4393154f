#pragma once
// CameraIndexChange: keeps one camera of `cameras` active and steps to the next on the C key or on
// changeCamera(), wrapping to the first. An empty entry is passed over, both at the first tick and
// when switching; with no camera at all a switch does nothing.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/script_component.h"
#include "engine/reflect/describe.h"
#include "engine/render/camera.h"

namespace wg {

class CameraIndexChange : public ScriptComponent {
  public:
    std::vector<Ref<Camera>> cameras;

    static void describe(Describe<CameraIndexChange>& d) {
        d.field("cameras", &CameraIndexChange::cameras);
        d.field("currentCameraIndex", &CameraIndexChange::currentCameraIndex);
        d.method("changeCamera", &CameraIndexChange::changeCamera);
    }

    void onFirstTick() override;
    void onTick() override;
    void changeCamera();

    int cameraIndex() const { return currentCameraIndex; }

  private:
    bool hasCamera() const;
    // The first non-empty entry at or after index, wrapping; -1 when there is none.
    int nextFilled(int index) const;
    void setCameraActive(int index, bool on);
    void logEnabled(int index);

    int currentCameraIndex = 0;
};

}  // namespace wg
