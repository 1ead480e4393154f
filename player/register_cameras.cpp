/*
 * Adds four camera scripts to the type registry under names spelled like their classes; a further
 * camera script would need its own line here.
 */
#include "player/register_cameras.h"

#include "player/camera_follow_script.h"
#include "player/camera_index_change.h"
#include "player/smooth_follow_camera.h"
#include "player/smooth_look_at.h"

namespace wg {

void registerCameraScripts(TypeRegistry& registry) {
    registry.add<CameraFollowScript>("CameraFollowScript");
    registry.add<SmoothFollowCamera>("SmoothFollowCamera");
    registry.add<SmoothLookAt>("SmoothLookAt");
    registry.add<CameraIndexChange>("CameraIndexChange");
}

}  // namespace wg
