// Tweens: curve values, one completion, restart loops, held while their object is hidden and
// ending with its destruction.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/tween/tween_runner.h"
#include "tests/models/models_test_support.h"

namespace wg {
namespace {

TEST(Easing, OutBackOvershootsThenSettles) {
    struct Point {
        float t, value;
    };
    // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
    const Point points[] = {
        {0.0f, 0.0f}, {0.25f, 0.81741f}, {0.5f, 1.08770f}, {0.75f, 1.06414f}, {1.0f, 1.0f}};
    // Worked for t = 0.5: 1 - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.08770, so the curve is past its
    // end value halfway and comes back to 1 at the end.
    for (auto& p : points) EXPECT_NEAR(ease(Ease::OutBack, p.t), p.value, 1e-4) << "t " << p.t;
    EXPECT_NEAR(ease(Ease::Linear, 0.3f), 0.3f, 1e-6);
    EXPECT_NEAR(ease(Ease::OutBack, 2.0f), 1.0f, 1e-6);  // clamped
}

struct TweenFixture : ::testing::Test {
    test::ModelWorld m;
    // Initialised from m, so it has to stay declared after it: members are set up in the order of
    // their declaration.
    TweenRunner& tweens = *m.world.service<TweenRunner>();
    SceneObject* obj = m.world.createObject("Door");
    // 0.1 s frames: 10 frames make a second.
    void frames(int n) { m.frames(n, 0.1); }
};

TEST_F(TweenFixture, MoveFollowsTheCurveAndCompletesOnce) {
    int completed = 0;
    tweens.moveLocal(*obj, {10, 0, 0}, 1.0f, Ease::OutBack, [&] { ++completed; });
    frames(5);
    EXPECT_NEAR(obj->localPosition().x, 10.0f * 1.08770f, 1e-3);  // past the target halfway through
    frames(5);
    EXPECT_EQ(obj->localPosition(), glm::vec3(10, 0, 0));
    EXPECT_EQ(completed, 1);
    // Another second of frames would show a callback that fires again, and the count of 0 shows
    // that the runner has let go of the finished tween.
    frames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenFixture, StandsStillAtTimeScaleZero) {
    tweens.moveLocal(*obj, {10, 0, 0}, 1.0f);
    frames(3);
    float x = obj->localPosition().x;
    m.world.time().setTimeScale(0);
    // Two seconds of frames would have finished the one-second tween if it ran on unscaled time.
    frames(20);
    EXPECT_FLOAT_EQ(obj->localPosition().x, x);
}

TEST_F(TweenFixture, HeldWhileItsObjectIsHiddenAndGoesOnWhenShown) {
    SceneObject* parent = m.world.createObject("Task");
    // Only this parent is hidden below while the object's own active flag stays on, so the tween
    // has to heed the whole chain of parents.
    obj->setParent(parent, false);
    int completed = 0;
    TweenId id = tweens.moveLocal(*obj, {1, 0, 0}, 1.0f, Ease::Linear, [&] { ++completed; });
    frames(4);
    parent->setActive(false);
    frames(20);
    EXPECT_NEAR(obj->localPosition().x, 0.4f, 1e-4);
    EXPECT_TRUE(tweens.running(id));
    EXPECT_EQ(completed, 0);
    parent->setActive(true);
    frames(5);
    EXPECT_NEAR(obj->localPosition().x, 0.9f, 1e-4);  // the clock went on from 0.4 s, not from 2.4 s
    frames(1);
    EXPECT_EQ(obj->localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenFixture, DroppedWithoutCallbackWhenItsObjectIsDestroyed) {
    SceneObject* other = m.world.createObject("Other");
    int completed = 0;
    tweens.moveLocal(*obj, {1, 0, 0}, 1.0f, Ease::Linear, [&] { ++completed; });
    // This callback adds 10, so the final count tells the tweens apart: 1 means only the surviving
    // object's tween completed, 11 would mean the destroyed one's called back too.
    tweens.moveLocal(*other, {1, 0, 0}, 1.0f, Ease::Linear, [&] { completed += 10; });
    frames(2);
    m.world.destroy(other);
    frames(20);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenFixture, CallbackMayStartTheNextTween) {
    int legs = 0;
    // The function captures itself and legs by reference, so both must outlive the chain. The
    // third call makes legs 3 and starts nothing more; three legs of 0.2 s need 6 frames, which
    // leaves some of the 10 to spare for a late start.
    std::function<void()> again = [&] {
        if (++legs < 3) tweens.moveLocal(*obj, {float(legs), 0, 0}, 0.2f, Ease::Linear, again);
    };
    tweens.moveLocal(*obj, {0, 0, 0}, 0.2f, Ease::Linear, again);
    frames(10);
    EXPECT_EQ(legs, 3);
}

TEST_F(TweenFixture, EndlessRotationRestartsFromItsStart) {
    TweenId id = tweens.rotateLocal(*obj, {0, 90, 0}, 1.0f, Ease::Linear, TweenRunner::kEndless);
    auto yaw = [&] { return glm::degrees(glm::eulerAngles(obj->localRotation())).y; };
    frames(5);
    EXPECT_NEAR(yaw(), 45.0f, 1e-3);
    frames(10);  // 1.5 s: half way through the second loop, started again from 0
    EXPECT_NEAR(yaw(), 45.0f, 1e-3);
    frames(100);
    // Ten further loops have not ended it, so cancel() is what stops an endless tween.
    EXPECT_TRUE(tweens.running(id));
    tweens.cancel(id);
    EXPECT_FALSE(tweens.running(id));
}

TEST_F(TweenFixture, FiniteLoopsEndOnTheirLastValue) {
    int completed = 0;
    tweens.rotateLocal(*obj, {0, 0, 30}, 0.5f, Ease::Linear, 2, [&] { ++completed; });
    frames(7);  // 0.7 s: second loop, 0.2 s in
    // The second loop is 0.2 s into its 0.5 s, which is 0.4 of the way: 30 * 0.4 = 12 degrees.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(obj->localRotation())).z, 12.0f, 1e-3);
    frames(10);
    // At 1.7 s both loops, 1.0 s together, are long over. The object rests on the end angle
    // instead of jumping back to 0, and the callback ran once for the whole tween, not once per
    // loop.
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(obj->localRotation())).z, 30.0f, 1e-3);
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace wg
