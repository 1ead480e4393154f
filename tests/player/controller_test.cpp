// The simple walking character: walk, jump, air carry, the slide on steep "Wall" surfaces and the
// heal effect of the "Step3" wall.
#include "player/controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/character/kit_test_support.h"

namespace wg {
namespace {

// Drives a character through a small simulated world and checks what the controller makes of input
// and of surface contacts. The fixture stands it on a floor and lets it settle, so the tests begin
// grounded. Input goes in through axes and keys, frames run, and position, velocity and state are
// read back. Most contacts are handed straight to the controller with a chosen slope, while one
// test walks into a real ramp. The healing tests add an effect to copy and a place for the copies.
constexpr double kFrame = 1.0 / 60;

struct Walker : kit_test::KitWorld, ::testing::Test {
    SceneObject* body = nullptr;
    CharacterMover* mover = nullptr;
    Controller* controller = nullptr;

    void SetUp() override {
        floor();
        body = world.createObject("Walker");
        body->setPosition({0, 1.05f, 0});
        mover = body->add<CharacterMover>();
        controller = body->add<Controller>();
        // The body is placed slightly high, so it needs this time to settle; the tests rely on
        // starting grounded.
        run(0.3);
    }
    void hold(const char* axis, float value, double seconds) {
        input.setAxis(axis, value);
        run(seconds);
        input.setAxis(axis, 0);
    }
    // A collider on its own object, for hits given by hand.
    Collider& surface(const std::string& name, const std::string& tag) {
        SceneObject* o = world.createObject(name);
        o->setTag(tag);
        // Far below the character, so the mover cannot touch it and the only contacts are those
        // made through hitBy.
        o->setPosition({0, -20, 0});
        return *o->add<BoxCollider>();
    }
    void hitBy(Collider& c, float slopeDegrees) {
        // The normal leans from straight up towards +x: 0 degrees gives (0, 1, 0), flat ground,
        // and 90 would give (1, 0, 0), an upright wall. Downhill is therefore +x.
        const float r = glm::radians(slopeDegrees);
        MoverHit hit;
        hit.collider = &c;
        hit.normal = {std::sin(r), std::cos(r), 0};
        hit.point = {1, 0, 0};
        controller->onMoverHit(hit);
    }
};

TEST_F(Walker, StandsStillWithoutInputAndIsPressedDownByOneTickOfGravity) {
    ASSERT_TRUE(mover->isGrounded());
    const glm::vec3 before = body->position();
    const glm::quat facing = body->rotation();
    run(0.5);
    EXPECT_NEAR(glm::distance(body->position(), before), 0, 0.01);
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    EXPECT_NEAR(std::abs(glm::dot(body->rotation(), facing)), 1, 1e-5);
    // Gravity is 20, so one tick gives -0.333. A larger value would mean that speed piles up while
    // standing.
    EXPECT_NEAR(controller->velocity().y, -20 * kFrame, 1e-4);
}

TEST_F(Walker, AnyDeflectionWalksAtFullSpeedFacingTheWay) {
    struct Case {
        float h, v;
    };
    // A deflection of 0.3 must cover the same 6 units in a second as a full one, and the diagonal
    // must not be faster.
    for (Case c : {Case{1, 0}, Case{0.3f, 0}, Case{0.7f, -0.7f}}) {
        const glm::vec3 start = body->position();
        input.setAxis("Horizontal", c.h);
        input.setAxis("Vertical", c.v);
        run(1);
        input.setAxis("Horizontal", 0);
        input.setAxis("Vertical", 0);
        const glm::vec3 travelled = body->position() - start;
        const glm::vec3 way = glm::normalize(glm::vec3(c.h, 0, c.v));
        EXPECT_NEAR(glm::length(glm::vec2(travelled.x, travelled.z)), 6, 0.15) << c.h << " " << c.v;
        EXPECT_NEAR(glm::dot(body->forward(), way), 1, 1e-3);
        // Runs with the axes at zero, so the next case starts from a standstill.
        run(0.1);
    }
}

TEST_F(Walker, JumpRisesAboutOnePointSixAndPeaksAtFourTenths) {
    // With gravity 20 a rise of 0.4 s covers 20 x 0.4 x 0.4 / 2 = 1.6. The key is down for one
    // frame only, or the landing would start another jump.
    const float ground = body->position().y;
    input.press(Key::Jump);
    world.frame(kFrame);
    input.release(Key::Jump);
    float top = ground;
    double peakAt = 0, t = kFrame;
    // One second is longer than the whole 0.8 s flight, so the character is back on the ground for
    // the last check.
    for (int i = 0; i < 60; ++i) {
        world.frame(kFrame);
        t += kFrame;
        if (body->position().y > top) {
            top = body->position().y;
            peakAt = t;
        }
    }
    EXPECT_NEAR(top - ground, 1.6, 0.1);
    EXPECT_NEAR(peakAt, 0.4, 0.04);
    EXPECT_TRUE(mover->isGrounded());
}

TEST_F(Walker, HoldingJumpOnLandingJumpsAgainAtOnce) {
    input.press(Key::Jump);
    int takeOffs = 0;
    bool wasGrounded = true;
    // 72 frames are 1.2 s: the second jump starts near 0.8 s and would land near 1.6 s, so exactly
    // two take-offs fit.
    for (int i = 0; i < 72; ++i) {  // one jump lasts 0.8 s
        world.frame(kFrame);
        if (wasGrounded && !mover->isGrounded()) ++takeOffs;
        wasGrounded = mover->isGrounded();
    }
    EXPECT_EQ(takeOffs, 2);
}

TEST_F(Walker, InTheAirTheLastGroundedVelocityCarriesOn) {
    input.setAxis("Horizontal", 1);
    input.press(Key::Jump);
    world.frame(kFrame);
    // Walking and jumping began in the same frame. The stick now points another way, which must
    // change nothing until landing: 6 x 0.5 s = 3 along x and no movement along z.
    input.release(Key::Jump);
    input.setAxis("Horizontal", 0);
    input.setAxis("Vertical", -1);
    const float x = body->position().x;
    run(0.5);
    ASSERT_FALSE(mover->isGrounded());
    EXPECT_NEAR(body->position().x - x, 3, 0.1);
    EXPECT_NEAR(body->position().z, 0, 1e-3);
    EXPECT_NEAR(controller->velocity().x, 6, 1e-4);
}

TEST_F(Walker, WallSteeperThanTheLimitSlidesAndOneAtTheLimitDoesNot) {
    mover->slopeLimit = 40;
    Collider& wall = surface("Ramp", "Wall");
    // The limit itself still counts as walkable; only a steeper normal starts the slide.
    hitBy(wall, 40);
    world.frame(kFrame);
    EXPECT_FALSE(controller->onSlope());
    hitBy(wall, 41);
    const float x = body->position().x;
    // No further hit is given, so the slide must live on the remembered normal. The expected speed
    // along x is 3 x 0.656 x 0.755, about 1.49.
    run(0.5);
    EXPECT_TRUE(controller->onSlope());
    // The slide goes down the slope (+x here) at slideSpeed x sin(41 deg) along the surface.
    EXPECT_NEAR((body->position().x - x) / 0.5,
                3 * std::sin(glm::radians(41.0f)) * std::cos(glm::radians(41.0f)), 0.1);
}

TEST_F(Walker, SurfacesNotTaggedWallNeverChangeTheSlide) {
    hitBy(surface("Rock", "Untagged"), 80);
    run(0.2);
    EXPECT_FALSE(controller->onSlope());
    hitBy(surface("Ramp", "Wall"), 60);
    // Both hits arrive before the next frame, so a flat contact that came last would cancel the
    // slide if its tag were ignored.
    hitBy(surface("Rock", "Untagged"), 0);
    world.frame(kFrame);
    EXPECT_TRUE(controller->onSlope());  // the "Wall" normal stays in force
}

TEST_F(Walker, RealRampBeyondTheLimitSlidesTheCharacterDown) {
    SceneObject* ramp = world.createObject("Ramp");
    ramp->setTag("Wall");
    ramp->setPosition({3, 0, 0});
    ramp->setEulerAngles({0, 0, 60});
    auto* box = ramp->add<BoxCollider>();
    box->size = {6, 0.5f, 6};
    box->rebuild();
    input.setAxis("Horizontal", 1);
    run(1);
    input.setAxis("Horizontal", 0);
    EXPECT_TRUE(controller->onSlope());
}

struct Healing : Walker {
    SceneObject* fxPos = nullptr;
    SceneObject* effect = nullptr;
    void SetUp() override {
        // Must come first, since it creates the body and controller used below.
        Walker::SetUp();
        fxPos = world.createObject("FXPos", body);
        effect = world.createObject("Sparkles");
        effect->setPosition({0, 0.5f, 0});
        controller->healFX = effect;
    }
    // Counts every child of FXPos, which works because nothing else is put under it.
    int copies() const { return static_cast<int>(fxPos->childCount()); }
};

TEST_F(Healing, StepThreePlaysOneEffectForOnePointNineSeconds) {
    Collider& step = surface("Step3", "Wall");
    hitBy(step, 0);
    ASSERT_TRUE(controller->healing());
    EXPECT_EQ(copies(), 1);
    // The copy keeps the offset of 0.5 as its local position under FXPos.
    EXPECT_NEAR(controller->healEffect()->localPosition().y, 0.5f, 1e-5);
    run(1);
    // A hit during the effect neither adds a copy nor restarts the time: all is over at 1.95 s,
    // where a restart would last until 2.9 s.
    hitBy(step, 0);
    EXPECT_EQ(copies(), 1);
    run(0.95);
    EXPECT_FALSE(controller->healing());
    EXPECT_EQ(copies(), 0);
    hitBy(step, 0);
    EXPECT_EQ(copies(), 1);
}

TEST_F(Healing, OnlyAWallNamedStepThreeHeals) {
    // Each surface meets just one of the two conditions, first the name and then the tag.
    hitBy(surface("Step3", "Untagged"), 0);
    hitBy(surface("Step2", "Wall"), 0);
    EXPECT_FALSE(controller->healing());
    EXPECT_EQ(copies(), 0);
}

}  // namespace
}  // namespace wg
