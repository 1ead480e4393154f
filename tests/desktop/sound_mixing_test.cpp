// Sounds in the world: loudness falls with distance and the pan follows the side; the mixer sums its
// voices at their gains and pitch, loops, and ends one-shots.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/spatial_gain.h"
#include "engine/audio/voice_mixer.h"

namespace wg {
namespace {

struct PlaceCase {
    const char* name;
    glm::vec3 source;
    float left, right;
};

class SpatialGainFollowsPlace : public ::testing::TestWithParam<PlaceCase> {};

// The listener stands at the origin looking along +z with its right ear toward +x; near 2 m, far 42 m.
TEST_P(SpatialGainFollowsPlace, GainAndPan) {
    const PlaceCase& c = GetParam();
    StereoGain g = spatialGain({0, 0, 0}, {1, 0, 0}, c.source, 2.0f, 42.0f);
    EXPECT_NEAR(g.left, c.left, 1e-3f);
    EXPECT_NEAR(g.right, c.right, 1e-3f);
}

// Between near and far the gain is (2/d - 2/42) / (1 - 2/42): 1 at 2 m, 0.475 at 4 m, 0.69 at
// 2.83 m, 0 at 42 m.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialGainFollowsPlace,
    ::testing::Values(PlaceCase{"OnTheListener", {0, 0, 0}, 1, 1}, PlaceCase{"AheadWithinNear", {0, 0, 1.5f}, 1, 1},
                      PlaceCase{"AheadAtFourMetres", {0, 0, 4}, 0.475f, 0.475f},
                      PlaceCase{"BehindAtFourMetres", {0, 0, -4}, 0.475f, 0.475f},
                      PlaceCase{"HardRight", {4, 0, 0}, 0, 0.475f}, PlaceCase{"HardLeft", {-4, 0, 0}, 0.475f, 0},
                      PlaceCase{"AheadRight", {2, 0, 2}, 0.2929f * 0.6925f, 0.6925f},
                      PlaceCase{"AtFar", {0, 0, 42}, 0, 0}, PlaceCase{"BeyondFar", {0, 0, 100}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpatialGain, FallsSteadilyWithDistanceAndTurnsWithTheListener) {
    float last = 2.0f;
    for (float d = 1.0f; d < 45.0f; d += 0.5f) {
        float g = distanceGain(d, 2.0f, 42.0f);
        EXPECT_LE(g, last) << d;
        last = g;
    }
    // The listener turned about: the same source now lies on its left.
    StereoGain turned = spatialGain({0, 0, 0}, {-1, 0, 0}, {4, 0, 0}, 2.0f, 42.0f);
    EXPECT_GT(turned.left, 0.4f);
    EXPECT_FLOAT_EQ(turned.right, 0.0f);
    // A listener moved next to the source hears it at full loudness.
    StereoGain near = spatialGain({10, 0, 10}, {1, 0, 0}, {10, 0, 11}, 2.0f, 42.0f);
    EXPECT_FLOAT_EQ(near.left, 1.0f);
    // Bad input neither silences nor blows up: NaN places and a zero-length ear still give a gain.
    StereoGain bad = spatialGain({0, 0, 0}, {0, 0, 0}, {NAN, 0, 0}, 2.0f, 42.0f);
    EXPECT_TRUE(std::isfinite(bad.left) && std::isfinite(bad.right));
}

VoiceMixer::Clip constant(float value, size_t samples) {
    return std::make_shared<const std::vector<float>>(samples, value);
}

TEST(VoiceMixer, SumsVoicesAtTheirGainsAndEndsOneShots) {
    VoiceMixer m;
    auto a = m.start(constant(0.25f, 100), false, {1.0f, 0.0f});
    auto b = m.start(constant(0.25f, 1000), true, {1.0f, 1.0f});
    ASSERT_TRUE(a.valid() && b.valid());
    std::vector<int16_t> out(2 * 50);
    m.mix(out.data(), 50);
    EXPECT_NEAR(out[2 * 49], 0.5f * 32767, 2);      // left: both voices
    EXPECT_NEAR(out[2 * 49 + 1], 0.25f * 32767, 2);  // right: only the loop
    m.mix(out.data(), 50);
    EXPECT_FALSE(m.playing(a)) << "a one-shot ends with its clip";
    EXPECT_TRUE(m.playing(b));
    m.mix(out.data(), 50);
    EXPECT_NEAR(out[0], 0.25f * 32767, 2) << "only the loop is left";
    // A handle to an ended voice stays dead after its slot is reused.
    auto c = m.start(constant(0.1f, 10), false, {1, 1});
    EXPECT_EQ(c.slot, a.slot);
    m.setGain(a, {0, 0});
    EXPECT_FALSE(m.playing(a));
    EXPECT_TRUE(m.playing(c));
}

TEST(VoiceMixer, PitchSpeedsThroughTheClipAndLoopsWrap) {
    VoiceMixer m;
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = 0.001f * i;
    auto h = m.start(std::make_shared<const std::vector<float>>(ramp), true, {1, 1}, 2.0f);
    std::vector<int16_t> out(2 * 30);
    m.mix(out.data(), 30);
    EXPECT_DOUBLE_EQ(m.position(h), 60.0);
    m.mix(out.data(), 30);
    EXPECT_DOUBLE_EQ(m.position(h), 20.0) << "wrapped past the end";
    m.setPaused(h, true);
    m.mix(out.data(), 30);
    EXPECT_DOUBLE_EQ(m.position(h), 20.0) << "a paused voice holds its place";
    EXPECT_EQ(out[0], 0);
}

TEST(VoiceMixer, GainChangesRampAndTheSumIsClampedAtFullScale) {
    VoiceMixer m;
    auto h = m.start(constant(0.5f, 1000), true, {0, 0});
    std::vector<int16_t> out(2 * 100);
    m.setGain(h, {1, 1});
    m.mix(out.data(), 100);
    EXPECT_LT(out[0], 500) << "no jump at the start of the block";
    EXPECT_NEAR(out[2 * 99], 0.5f * 32767, 2);
    for (int i = 0; i < 3; ++i) m.start(constant(0.9f, 1000), true, {1, 1});
    m.mix(out.data(), 100);
    EXPECT_EQ(out[10], 32767);
    // All 32 voices busy: a further sound is refused, not mixed over another.
    while (m.activeVoices() < VoiceMixer::kVoices) m.start(constant(0.0f, 1000), true, {1, 1});
    EXPECT_FALSE(m.start(constant(0.1f, 10), false, {1, 1}).valid());
    EXPECT_FALSE(m.start(nullptr, false, {1, 1}).valid());
}

}  // namespace
}  // namespace wg
