// Down and up edges last exactly one frame; quick taps still show both. Jump has its own key.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "tests/models/models_test_support.h"

namespace wg {
namespace {

// Feeds presses and releases to the world's Input between frames and compares the down, held and
// up state that each frame then shows. Edge bundles the three flags so that a case can list its
// expected frames as plain rows. Other tests use the same feed to keep Space and Jump apart, and
// check axes and key names directly.
struct Edge {
    bool down, held, up;
    // Lets EXPECT_EQ compare all three flags at once.
    bool operator==(const Edge&) const = default;
};

Edge keyIn(const Input& in, Key k) {
    return {in.keyDown(k), in.key(k), in.keyUp(k)};
}

// The expected list may be longer than the feeds; the extra frames run with no new input and show
// how the state settles.
struct FeedCase {
    const char* name;
    std::vector<std::vector<bool>> feedsBeforeFrame;  // per frame: presses (true) and releases (false)
    std::vector<Edge> expected;                       // the key's state in each frame
};

class InputEdges : public ::testing::TestWithParam<FeedCase> {};

TEST_P(InputEdges, FollowTheFeed) {
    test::ModelWorld m;
    Input& in = *m.world.service<Input>();
    const FeedCase& c = GetParam();
    for (size_t f = 0; f < c.expected.size(); ++f) {
        // The feed comes before the frame that takes it in, and the order within one feed counts.
        if (f < c.feedsBeforeFrame.size())
            for (bool press : c.feedsBeforeFrame[f]) press ? in.press(Key::Jump) : in.release(Key::Jump);
        m.frames(1);
        EXPECT_EQ(keyIn(in, Key::Jump), c.expected[f]) << "frame " << f;
        // The named button must agree with the key in each frame, while Space stays untouched.
        EXPECT_EQ(in.buttonDown("Jump"), c.expected[f].down) << "frame " << f;
        EXPECT_EQ(in.button("Jump"), c.expected[f].held) << "frame " << f;
        EXPECT_EQ(in.buttonUp("Jump"), c.expected[f].up) << "frame " << f;
        EXPECT_EQ(keyIn(in, Key::Space), Edge{}) << "frame " << f;
    }
}

// Space opens every door set in sight when released, so it must never be the jump button too.
TEST(Input, SpaceIsTheDoorKeyAndNeverJumps) {
    test::ModelWorld m;
    Input& in = *m.world.service<Input>();
    in.press(Key::Space);
    m.frames(1);
    in.release(Key::Space);
    m.frames(1);
    // Shows that the release did arrive; otherwise the missing Jump edge below would prove
    // nothing.
    EXPECT_TRUE(in.keyUp(Key::Space));
    EXPECT_FALSE(in.buttonUp("Jump"));
    in.press(Key::Space);
    m.frames(1);
    EXPECT_FALSE(in.buttonDown("Jump"));
    EXPECT_FALSE(in.button("Jump"));
}

// Opposite edges fed together are spread over frames. Press, release, press before one frame gives
// down in frame 0, up in frame 1, down again in frame 2 and plain held in frame 3. A repeated
// press gives no second down, and a release without a press gives no up.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputEdges,
    ::testing::Values(
        FeedCase{"PressHoldRelease",
                 {{true}, {}, {false}},
                 {{true, true, false}, {false, true, false}, {false, false, true}, {false, false, false}}},
        FeedCase{"TapBeforeOneFrame", {{true, false}}, {{true, true, false}, {false, false, true}, {}}},
        FeedCase{"PressTwiceIsOneDown", {{true, true}}, {{true, true, false}, {false, true, false}}},
        FeedCase{"ReleaseWithoutPress", {{false}}, {{false, false, false}}},
        FeedCase{"TapThenPressAgainEndsHeld",
                 {{true, false, true}},
                 {{true, true, false}, {false, false, true}, {true, true, false}, {false, true, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, AxesAreNamedAndClamped) {
    Input in;
    // Axes take effect at once, with no frame between. A value of 3 is cut to 1, and an axis that
    // was not set reads 0.
    in.setAxis("Horizontal", 3.0f);
    in.setAxis("Vertical", -0.5f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), -0.5f);
    EXPECT_FLOAT_EQ(in.axis("Sideways"), 0.0f);
    EXPECT_FALSE(in.button("Sideways"));
}

TEST(Input, KeyNamesRoundTrip) {
    for (const char* name : {"C", "Space", "Back", "Fire", "Jump"}) {
        auto k = keyFromName(name);
        ASSERT_TRUE(k) << name;
        EXPECT_EQ(keyName(*k), name);
    }
    // Names are matched with regard to case, and an unknown or empty one gives no key.
    EXPECT_FALSE(keyFromName("space"));
    EXPECT_FALSE(keyFromName(""));
}

}  // namespace
}  // namespace wg
