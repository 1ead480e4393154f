#pragma once
// CameraClearance: keeps a chase camera on the near side of walls and slopes. Each frame the camera's
// wanted position is tested with a ray from the followed object's pivot against solid level geometry
// (not triggers, not the followed object or its parts, not the camera, and not characters or animals
// passing by). When something is in the way
// the camera moves in at once to just in front of it, so the player is never hidden and a level never
// starts with the camera behind a wall; once the way is clear again it eases back out. With nothing
// in the way the wanted position is returned unchanged.
#include <glm/vec3.hpp>
#include <limits>

namespace wg {

class Physics;
class SceneObject;

class CameraClearance {
  public:
    static constexpr float kMargin = 0.3f;       // kept between the camera and what it backs into
    static constexpr float kMinDistance = 0.6f;  // never closer to the pivot than this
    static constexpr float kEaseOutRate = 3.0f;  // share of the gap closed per second, roughly
    static constexpr float kPivotLift = 1.0f;    // the ray starts this far above the followed object

    // The camera's position this frame for the wanted one; `followed` and `camera` are left out of the
    // test. Without physics the wanted position is returned.
    glm::vec3 resolve(const Physics* physics, const SceneObject& followed, const SceneObject* camera,
                      glm::vec3 wanted, float dt);

    // Where the camera's chase continues from: its unobstructed position of the last frame while it
    // still stands where this put it, so a pull-in does not disturb the eased height; else its own.
    glm::vec3 chaseFrom(glm::vec3 cameraPosition) const {
        return placed_ && cameraPosition == lastPlaced_ ? lastWanted_ : cameraPosition;
    }

    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    // How far from the pivot the camera was allowed this frame; kUnlimited when nothing was in the way.
    float allowedDistance() const { return allowed_; }
    bool pulledIn() const { return pulledIn_; }

  private:
    glm::vec3 clear(const Physics* physics, const SceneObject& followed, const SceneObject* camera,
                    glm::vec3 wanted, float dt);

    float allowed_ = kUnlimited;
    bool pulledIn_ = false;
    bool placed_ = false;
    glm::vec3 lastWanted_{0.0f};
    glm::vec3 lastPlaced_{0.0f};
};

}  // namespace wg
