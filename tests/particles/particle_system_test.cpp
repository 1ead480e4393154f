// The particle system as the frame runs it: emission (bursts, rate, cycles, the limit), motion,
// life, space, determinism, and what happens when it is hidden or time stands still.
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/particles/particle_runner.h"

namespace wg {
namespace {

constexpr double kFrame = 1.0 / 60;

// Each test gets a world of its own with a fixed seed and one emitter at the origin. The fields
// are set on a system that is already live, so nothing is emitted until a test calls play() and
// then runs frames.
struct Emitter : ::testing::Test {
    World world{7};
    SceneObject* holder = nullptr;
    ParticleSystem* fx = nullptr;

    void SetUp() override {
        ParticleRunner::install(world);
        holder = world.createObject("Emitter");
        fx = holder->add<ParticleSystem>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame(kFrame);
    }
};

// One row of the emission table: the settings, how many 1/60 s frames to run, and the live count
// expected after them.
struct EmissionCase {
    const char* name;
    std::vector<ParticleBurst> bursts;
    float rate, duration;
    bool loop;
    int maxParticles, frames;
    int live;
};

// Rate rows: 30 a second over 30 frames, or 0.5 s, gives 15; over 90 frames the 1 s cycle ends
// first and gives 30. The looping row runs 70 frames, about 1.17 s, so its 0.5 s cycle starts at
// 0, 0.5 and 1 and fires 3 x 4 = 12.
TEST_F(Emitter, EmitsWhatItsBurstsRateAndCycleSayWithinItsLimit) {
    const EmissionCase cases[] = {
        {"a burst at the start", {{0, 12}}, 0, 1, false, 100, 1, 12},
        {"a later burst waits for its time", {{0, 5}, {0.5f, 7}}, 0, 1, false, 100, 20, 5},
        {"and then fires", {{0, 5}, {0.5f, 7}}, 0, 1, false, 100, 31, 12},
        {"a burst past the cycle never fires", {{2, 9}}, 0, 1, false, 100, 90, 0},
        {"the limit caps a burst", {{0, 500}}, 0, 1, false, 40, 1, 40},
        {"a rate streams through the cycle", {}, 30, 1, false, 100, 30, 15},
        {"the rate stops with the cycle", {}, 30, 1, false, 100, 90, 30},
        {"a loop fires its burst each cycle", {{0, 4}}, 0, 0.5f, true, 100, 70, 12},
        {"a cycle of no length is one burst", {{0, 6}}, 0, 0, true, 100, 10, 6},
        {"a negative limit emits nothing", {{0, 6}}, 0, 1, false, -3, 1, 0},
    };
    for (const EmissionCase& c : cases) {
        // All rows share one system, and the particles of the row before live for 100 s, so
        // without this they would be counted again.
        fx->clear();
        fx->bursts = c.bursts;
        fx->rate = c.rate;
        fx->duration = c.duration;
        fx->loop = c.loop;
        fx->maxParticles = c.maxParticles;
        // Longer than any row runs: nothing dies, and the live count equals the number emitted.
        fx->lifetime = 100;
        fx->play();
        frames(c.frames);
        EXPECT_EQ(fx->liveCount(), c.live) << c.name;
        fx->stop();
    }
}

TEST_F(Emitter, ParticlesFlyFallAndDieAfterTheirLifetime) {
    holder->setPosition({1, 2, 3});
    fx->bursts = {{0, 3}};
    fx->spread = 0;
    fx->speed = 2;
    fx->gravity = {0, -10, 0};
    fx->lifetime = 1;
    fx->play();
    frames(1);  // born at the emitter this frame
    // Exact equality holds because a particle is not moved in the frame that bears it; the 30
    // frames that follow are its first half second of flight.
    for (const Particle& p : fx->particles()) EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    frames(30);
    ASSERT_EQ(fx->liveCount(), 3);
    // With t = 0.5 the height is 2 + 1 - 1.25 = 1.75. The wide 0.1 tolerance leaves room for
    // motion worked out frame by frame instead of by the formula.
    float t = 30 * kFrame;
    for (const Particle& p : fx->particles()) {
        EXPECT_NEAR(p.position.x, 1, 1e-4);
        EXPECT_NEAR(p.position.y, 2 + 2 * t - 5 * t * t, 0.1);  // up at 2 m/s, falling
    }
    EXPECT_TRUE(fx->isPlaying());
    // That makes 61 frames since birth, just over the lifetime of 1 s. With the burst spent and
    // the last particle dead, the system must also report that it has stopped playing.
    frames(31);
    EXPECT_EQ(fx->liveCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(Emitter, SpreadAndRadiusKeepParticlesInTheirConeAndSphere) {
    holder->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));  // up turns to -X
    fx->bursts = {{0, 200}};
    fx->maxParticles = 200;
    fx->spread = 20;
    fx->emitRadius = 0.5f;
    fx->play();
    frames(1);
    // One frame only, so positions are still those of birth, and with the emitter at the origin
    // their length is the distance from it. The dot product of unit vectors is the cosine of the
    // angle between them, so at least cos 20, about 0.94, means inside the cone.
    for (const Particle& p : fx->particles()) {
        glm::vec3 dir = glm::normalize(p.velocity);
        EXPECT_GE(glm::dot(dir, glm::vec3(-1, 0, 0)), std::cos(glm::radians(20.0f)) - 1e-4);
        EXPECT_LE(glm::length(p.position), 0.5f + 1e-4);
    }
}

TEST_F(Emitter, LocalParticlesFollowTheEmitterAndWorldOnesStayBehind) {
    SceneObject* other = world.createObject("Local");
    ParticleSystem* local = other->add<ParticleSystem>();
    for (ParticleSystem* s : {fx, local}) {
        s->bursts = {{0, 1}};
        s->speed = 0;
        s->lifetime = 10;
        s->play();
    }
    // Set after play() but before the first frame, which is when the burst is emitted, so the
    // particle is born in local space.
    local->space = ParticleSpace::Local;
    frames(1);
    // Both emitters move by the same 5 units after the birth; with speed 0, the space setting
    // alone accounts for the different world positions.
    holder->setPosition({5, 0, 0});
    other->setPosition({5, 0, 0});
    frames(1);
    EXPECT_EQ(fx->worldPosition(fx->particles()[0]), glm::vec3(0));
    EXPECT_EQ(local->worldPosition(local->particles()[0]), glm::vec3(5, 0, 0));
}

TEST_F(Emitter, HidingStopsAndClearsAndTimeScaleZeroFreezes) {
    fx->rate = 60;
    fx->lifetime = 10;
    fx->play();
    frames(10);
    int live = fx->liveCount();
    ASSERT_GT(live, 0);
    world.time().setTimeScale(0);
    // At the rate of 60 these ten frames would add ten particles if time were running.
    frames(10);
    EXPECT_EQ(fx->liveCount(), live);
    world.time().setTimeScale(1);
    holder->setActive(false);
    // Checked with no frame in between: hiding must clear the particles at once, not at the next
    // update.
    EXPECT_EQ(fx->liveCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    fx->play();  // a hidden effect does not play
    holder->setActive(true);
    frames(5);
    EXPECT_EQ(fx->liveCount(), 0);
    // The play() made while hidden is counted as well, although it starts nothing, not even once
    // the object is shown again.
    EXPECT_EQ(fx->playCount(), 2);
}

TEST_F(Emitter, PlayOnStartPlaysAtEachActivation) {
    SceneObject* glow = world.createObject("Glow");
    // The object is inactive while the system is added and set up, so playOnStart and the burst
    // are in place when activation reads them. Added to an active object, the system would come
    // alive with its defaults.
    glow->setActive(false);
    auto* s = glow->add<ParticleSystem>();
    s->playOnStart = true;
    s->bursts = {{0, 3}};
    glow->setActive(true);
    frames(1);
    EXPECT_EQ(s->liveCount(), 3);
    EXPECT_EQ(s->playCount(), 1);
}

// Builds a new world for each call, so the seed is the one thing that differs between two runs.
// The wide spread and varied speed make the particles depend on random draws, and ten frames of
// flight carry those draws into the positions.
std::vector<glm::vec3> positionsWithSeed(uint64_t seed) {
    World w(seed);
    ParticleRunner::install(w);
    auto* s = w.createObject("E")->add<ParticleSystem>();
    s->bursts = {{0, 20}};
    s->spread = 90;
    s->speedVariation = 0.5f;
    s->play();
    for (int i = 0; i < 10; ++i) w.frame(kFrame);
    std::vector<glm::vec3> out;
    for (const Particle& p : s->particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleDeterminism, TheSameSeedMakesTheSameParticles) {
    // Compared bit for bit, with no tolerance: a repeat must give the same numbers in the same
    // order.
    EXPECT_EQ(positionsWithSeed(3), positionsWithSeed(3));
    EXPECT_NE(positionsWithSeed(3), positionsWithSeed(4));
}

TEST(ParticleCurves, ValuesOverLifeAreReadBetweenKeys) {
    std::vector<ColorKey> fade = {{0, glm::vec4(1)}, {0.5f, glm::vec4(1, 0, 0, 1)}, {1, glm::vec4(0)}};
    // 0.25 lies halfway between the white key at 0 and the red one at 0.5, so green and blue are
    // half gone. With no keys at all the colour is plain white.
    EXPECT_EQ(sampleColor(fade, 0.25f), glm::vec4(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(sampleColor(fade, 0.75f), glm::vec4(0.5f, 0, 0, 0.5f));
    EXPECT_EQ(sampleColor({}, 0.3f), glm::vec4(1));
    // Keys may come in any order and are read by their time: halfway from size 1 to size 3 is 2.
    // Times before the first key or after the last take that key's size, and a single key holds
    // throughout.
    std::vector<SizeKey> unsorted = {{1, 3}, {0, 1}};
    struct {
        float t, size;
    } sizes[] = {{-1, 1}, {0, 1}, {0.5f, 2}, {1, 3}, {2, 3}};
    for (auto c : sizes) EXPECT_FLOAT_EQ(sampleSize(unsorted, c.t), c.size) << c.t;
    EXPECT_FLOAT_EQ(sampleSize({{0.4f, 5}}, 0.9f), 5);
}

TEST(ParticleFrames, TheAtlasFramesPlayOverLife) {
    ParticleSystem s;
    s.frameStart = 4;
    s.frameCount = 4;
    Particle p{};
    p.lifetime = 2;
    struct {
        float age;
        int frame;
    } cases[] = {{0, 4}, {0.49f, 4}, {0.5f, 5}, {1.9f, 7}, {2, 7}};
    // Four frames over a lifetime of 2 s last 0.5 s each: age 1.9 gives 4 + 3 = 7. At age 2 the
    // sum would reach 8, one past the run, so the last frame is held.
    for (auto c : cases) {
        p.age = c.age;
        EXPECT_EQ(s.frameAt(p), c.frame) << c.age;
    }
    s.frameCount = 0;  // read as one frame
    EXPECT_EQ(s.frameAt(p), 4);
}

}  // namespace
}  // namespace wg

namespace wg {
namespace {

// Each setter spoils a single field of a fresh system, and the whole list is compared, so a second
// complaint about the same value would fail too. The lambdas capture nothing, which lets them be
// stored as plain function pointers.
TEST_F(Emitter, ValuesThatCannotBeKeptAreReportedWithTheirFieldWhenCreated) {
    struct Case {
        void (*set)(ParticleSystem&);
        const char* message;
    } cases[] = {
        {[](ParticleSystem& s) { s.maxParticles = -1; }, "maxParticles -1 is below 0: it emits nothing"},
        {[](ParticleSystem& s) { s.maxParticles = 1'000'000; }, "maxParticles 1000000 is above 100000: at most 100000 live"},
        {[](ParticleSystem& s) { s.lifetime = 0; }, "lifetime 0 is not above 0: particles die at once"},
        {[](ParticleSystem& s) { s.spread = 200; }, "spread 200 is outside 0 to 180: read as 180"},
        {[](ParticleSystem& s) { s.rate = -2.5f; }, "rate -2.5 is below 0: read as 0"},
        {[](ParticleSystem& s) { s.frameCount = 0; }, "frameCount 0 is below 1: read as 1"},
        {[](ParticleSystem& s) { s.bursts = {{0, 3}, {1, -4}}; }, "bursts[1].count -4 is below 0: the burst emits nothing"},
    };
    EXPECT_TRUE(ParticleSystem().problems().empty());
    for (const Case& c : cases) {
        ParticleSystem s;
        c.set(s);
        EXPECT_EQ(s.problems(), std::vector<std::string>{c.message});
    }
    // Logged once, with the object's path, when the system first comes alive.
    SceneObject* bad = world.createObject("Bad");
    // Hidden first, so the bad lifetime is already set when the system comes alive. The second
    // activation must not add another line to the log.
    bad->setActive(false);
    bad->add<ParticleSystem>()->lifetime = -1;
    bad->setActive(true);
    bad->setActive(false);
    bad->setActive(true);
    EXPECT_EQ(world.log().count("ParticleSystem on /Bad: lifetime -1 is not above 0: particles die at once"), 1u);
}

}  // namespace
}  // namespace wg
