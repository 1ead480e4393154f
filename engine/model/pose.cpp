/*
 * Samples clips into one local transform per node, blends two such poses, and turns a pose into
 * the matrices that skinning needs. Data runs from sampleClip or crossFadeClips to globalMatrices
 * and on to skinningMatrices, each step taking the one before's output. No state is kept between
 * calls: the caller owns the output vectors, which are resized and overwritten, so they can be
 * reused from frame to frame.
 */
#include "engine/model/pose.h"

#include <algorithm>
#include <cmath>

namespace wg {

namespace {

// glm's constructor takes w first, while channel values are stored as xyzw.
glm::quat asQuat(const glm::vec4& v) {
    return glm::quat(v.w, v.x, v.y, v.z);
}

glm::quat shortSlerp(const glm::quat& a, glm::quat b, float t) {
    // q and -q are the same rotation, so negating one when the dot product is negative picks the
    // shorter arc.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(glm::slerp(a, b, t));
}

// The channel's value at `t`: before the first key its first value, after the last its last.
glm::vec4 sampleChannel(const AnimationChannel& c, float t, bool rotation) {
    const auto& times = c.times;
    // Needs at least one key, which sampleClip checks. These two exits also keep `next` below
    // between 1 and the last index.
    if (t <= times.front()) return c.values.front();
    if (t >= times.back()) return c.values.back();
    // The first key later than t: with times 0, 1, 2 and t = 1, next is 2 and prev is 1, so a Step
    // channel changes exactly on its key.
    size_t next = size_t(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    size_t prev = next - 1;
    if (c.interpolation == Interpolation::Step) return c.values[prev];
    float span = times[next] - times[prev];
    float u = span > 0.0f ? (t - times[prev]) / span : 0.0f;
    if (!rotation) return glm::mix(c.values[prev], c.values[next], u);
    glm::quat q = shortSlerp(asQuat(c.values[prev]), asQuat(c.values[next]), u);
    return {q.x, q.y, q.z, q.w};
}

}  // namespace

// Translation x rotation x scale without the full products: scaling the rotation's columns applies
// scale first, and the last column holds the translation.
glm::mat4 JointTransform::matrix() const {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(translation, 1.0f);
    return m;
}

void restPose(const Model& model, Pose& out) {
    out.resize(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i)
        out[i] = {model.nodes[i].translation, model.nodes[i].rotation, model.nodes[i].scale};
}

float clipTime(const AnimationClip& clip, float time, Playback playback) {
    bool loop = playback == Playback::Loop || (playback == Playback::AsClip && clip.loops);
    // A zero duration would make fmod return NaN, and a non-finite time would spread into the
    // whole pose.
    if (clip.duration <= 0.0f || !std::isfinite(time)) return 0.0f;
    if (!loop) return std::clamp(time, 0.0f, clip.duration);
    float t = std::fmod(time, clip.duration);
    // fmod keeps the sign of `time`: in a 2 second clip, -0.5 stays -0.5 and becomes 1.5, while
    // exactly 2 wraps to 0.
    return t < 0.0f ? t + clip.duration : t;
}

void sampleClip(const Model& model, const AnimationClip& clip, float time, Playback playback, Pose& out) {
    // Nodes and paths without a channel keep the rest value, not what the last call left in `out`.
    restPose(model, out);
    float t = clipTime(clip, time, playback);
    for (const AnimationChannel& c : clip.channels) {
        // The reader never lets these through; a model built in code might.
        if (c.node < 0 || size_t(c.node) >= out.size() || c.times.empty() ||
            c.values.size() != c.times.size())
            continue;
        JointTransform& j = out[size_t(c.node)];
        glm::vec4 v = sampleChannel(c, t, c.path == ChannelPath::Rotation);
        switch (c.path) {
            case ChannelPath::Translation:
                j.translation = glm::vec3(v);
                break;
            case ChannelPath::Rotation:
                // Step and end values come straight from the keys, so they may not be unit length
                // yet.
                j.rotation = glm::normalize(asQuat(v));
                break;
            case ChannelPath::Scale:
                j.scale = glm::vec3(v);
                break;
        }
    }
}

void blendPoses(const Pose& from, const Pose& to, float weight, Pose& out) {
    // Poses of different sizes are cut to the shorter. `out` may be `from` or `to`, since each
    // entry's parts are read before they are written.
    size_t n = std::min(from.size(), to.size());
    out.resize(n);
    float w = std::clamp(weight, 0.0f, 1.0f);
    for (size_t i = 0; i < n; ++i) {
        out[i].translation = glm::mix(from[i].translation, to[i].translation, w);
        out[i].rotation = shortSlerp(from[i].rotation, to[i].rotation, w);
        out[i].scale = glm::mix(from[i].scale, to[i].scale, w);
    }
}

void crossFadeClips(const Model& model, const AnimationClip& from, float fromTime, const AnimationClip& to,
                    float toTime, float weight, Pose& out, Pose& scratch) {
    // `scratch` and `out` must be different vectors, or the second sample would overwrite the
    // first before the blend.
    sampleClip(model, from, fromTime, Playback::AsClip, scratch);
    sampleClip(model, to, toTime, Playback::AsClip, out);
    blendPoses(scratch, out, weight, out);
}

void globalMatrices(const Model& model, const Pose& pose, std::vector<glm::mat4>& out) {
    out.resize(model.nodes.size());
    // nodeOrder puts parents first, so out[parent] is already final when a child multiplies by it.
    for (int node : model.nodeOrder) {
        size_t i = size_t(node);
        glm::mat4 local = i < pose.size() ? pose[i].matrix() : glm::mat4(1.0f);
        int parent = model.nodes[i].parent;
        out[i] = parent < 0 ? local : out[size_t(parent)] * local;
    }
}

void skinningMatrices(const ModelSkin& skin, const std::vector<glm::mat4>& globals,
                      std::vector<glm::mat4>& out) {
    out.resize(skin.joints.size());
    for (size_t j = 0; j < skin.joints.size(); ++j) {
        size_t node = size_t(skin.joints[j]);
        glm::mat4 inverseBind =
            j < skin.inverseBindMatrices.size() ? skin.inverseBindMatrices[j] : glm::mat4(1.0f);
        // The right-hand matrix acts first: bind place to joint space, then joint space to the
        // model's.
        out[j] = (node < globals.size() ? globals[node] : glm::mat4(1.0f)) * inverseBind;
    }
}

}  // namespace wg
