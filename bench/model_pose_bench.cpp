// Posing skinned characters: sampling clips, cross-fading, global and skinning matrices.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/model/pose.h"

namespace {

// A humanoid-sized rig: `joints` joints in a tree of five limbs off the hips, each turned by a
// looping one-second clip of `keys` linear keys; the second clip runs the same keys out of phase.
wg::Model makeRig(int joints, int keys) {
    wg::Model m;
    m.nodes.resize(size_t(joints));
    wg::ModelSkin skin;
    for (int i = 0; i < joints; ++i) {
        wg::ModelNode& n = m.nodes[size_t(i)];
        n.name = "J" + std::to_string(i);
        n.parent = i == 0 ? -1 : (i <= 5 ? 0 : i - 5);
        n.translation = {0.0f, i == 0 ? 1.0f : 0.2f, 0.0f};
        if (n.parent >= 0) m.nodes[size_t(n.parent)].children.push_back(i);
        skin.joints.push_back(i);
        skin.inverseBindMatrices.push_back(glm::mat4(1.0f));
    }
    for (int i = 0; i < joints; ++i) m.nodeOrder.push_back(i);  // parents have lower indices
    m.skins.push_back(skin);
    for (float phase : {0.0f, 0.5f}) {
        wg::AnimationClip clip;
        clip.name = phase == 0.0f ? "walk" : "run";
        clip.duration = 1.0f;
        for (int j = 0; j < joints; ++j) {
            wg::AnimationChannel c;
            c.node = j;
            c.path = wg::ChannelPath::Rotation;
            for (int k = 0; k <= keys; ++k) {
                float t = float(k) / float(keys);
                glm::quat q = glm::angleAxis(0.5f * std::sin(6.2831853f * (t + phase)), glm::vec3(1, 0, 0));
                c.times.push_back(t);
                c.values.emplace_back(q.x, q.y, q.z, q.w);
            }
            clip.channels.push_back(std::move(c));
        }
        m.clips.push_back(std::move(clip));
    }
    return m;
}

// The frame's posing of `range(0)` characters on a 24-joint rig, each at its own time; with
// range(1) = 1 every one is cross-fading between two clips.
void BM_PoseCharacters(benchmark::State& state) {
    const int characters = int(state.range(0));
    const bool fading = state.range(1) != 0;
    wg::Model rig = makeRig(24, 30);
    wg::Pose pose, scratch;
    std::vector<glm::mat4> globals, skinning;
    float now = 0.0f;
    for (auto _ : state) {
        now += 1.0f / 60.0f;
        for (int c = 0; c < characters; ++c) {
            float t = now + 0.37f * float(c);
            if (fading)
                wg::crossFadeClips(rig, rig.clips[0], t, rig.clips[1], t, 0.4f, pose, scratch);
            else
                wg::sampleClip(rig, rig.clips[0], t, wg::Playback::AsClip, pose);
            wg::globalMatrices(rig, pose, globals);
            wg::skinningMatrices(rig.skins[0], globals, skinning);
            benchmark::DoNotOptimize(skinning.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_PoseCharacters)->Args({100, 0})->Args({100, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
