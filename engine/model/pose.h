#pragma once
// Skeletal poses: a clip sampled at a time gives every node's local transform; the node tree turns
// those into global matrices, and a skin's joints into skinning matrices (global x inverse bind),
// which carry a vertex from its bind place into the model's space.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/model/model.h"

namespace wg {

struct JointTransform {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::mat4 matrix() const;
};

// One local transform per node of the model.
using Pose = std::vector<JointTransform>;

// How time past a clip's end is read: as the clip says (Model's AnimationClip::loops), or forced.
enum class Playback { AsClip, Loop, Hold };

// The nodes' own transforms, as the file places them.
void restPose(const Model& model, Pose& out);
// The time inside the clip that `time` seconds of playing reach: wrapped when looping, held at
// the end otherwise.
float clipTime(const AnimationClip& clip, float time, Playback playback = Playback::AsClip);
// The rest pose with the clip's channels applied at `time`.
void sampleClip(const Model& model, const AnimationClip& clip, float time, Playback playback, Pose& out);
// `weight` 0 gives `from`, 1 gives `to`; rotations take the short way round.
void blendPoses(const Pose& from, const Pose& to, float weight, Pose& out);
// A cross-fade: `from` at fromTime fading into `to` at toTime by `weight`.
void crossFadeClips(const Model& model, const AnimationClip& from, float fromTime, const AnimationClip& to,
                    float toTime, float weight, Pose& out, Pose& scratch);
// Every node's matrix in the model's space (parents applied).
void globalMatrices(const Model& model, const Pose& pose, std::vector<glm::mat4>& out);
// One matrix per joint of the skin: the joint's global matrix times its inverse bind matrix.
void skinningMatrices(const ModelSkin& skin, const std::vector<glm::mat4>& globals,
                      std::vector<glm::mat4>& out);

}  // namespace wg
