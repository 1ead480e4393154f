#pragma once
// TweenRunner: the world service that plays tweens in FramePhase::Tweens, on game time (frozen at
// time scale 0).
//
// A tween belongs to its object. While the object is not active in the hierarchy the tween is
// held where it is: it neither moves nor counts time, and it goes on from there when the object is
// shown again, so its completion callback still runs once, at the real end of the motion (a door
// whose task is hidden mid-motion finishes opening when the task comes back, and a hidden door never
// reports itself open). Only the object's destruction drops a tween, without its callback.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/easing.h"

namespace wg {

class World;
using TweenId = uint64_t;

class TweenRunner {
  public:
    static constexpr int kEndless = -1;

    // Moves obj's local position from where it is now to target over duration seconds, then calls
    // onComplete once (the position is then exactly the target).
    TweenId moveLocal(SceneObject& obj, const glm::vec3& target, float duration, Ease curve = Ease::Linear,
                      std::function<void()> onComplete = {});
    // Turns obj by eulerDegrees about its own (local) axes over duration seconds. Each loop starts
    // again from the rotation the tween began with; loops = kEndless restarts forever. onComplete
    // runs once after the last loop.
    TweenId rotateLocal(SceneObject& obj, const glm::vec3& eulerDegrees, float duration,
                        Ease curve = Ease::Linear, int loops = 1, std::function<void()> onComplete = {});

    // Cancelling never calls the completion callback.
    void cancel(TweenId id);
    void cancelAll(const SceneObject& obj);
    // Whether the tween is still to finish (a held one counts).
    bool running(TweenId id) const;
    size_t count() const { return tweens_.size(); }

    void update(float dt);

    // Provides the service and hooks it into the frame.
    static TweenRunner& install(World& world);

  private:
    enum class Kind { Move, Rotate };
    struct Tween {
        TweenId id;
        Kind kind;
        Ref<SceneObject> object;
        glm::vec3 fromPosition, toPosition;
        glm::quat fromRotation;
        glm::vec3 eulerDegrees;
        float duration, elapsed = 0.0f;
        Ease curve;
        int loopsLeft;
        std::function<void()> onComplete;
    };
    TweenId add(Tween t);
    // Applies the tween at its elapsed time; returns whether it has finished.
    static bool step(Tween& t, float dt);

    std::vector<Tween> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace wg
