/*
 * Simulates one emitter: play resets the cycle, advance ages and moves the live particles, and
 * runCycle then works out what bursts and rate owe for the step. Births go through emit, which
 * applies the capacity, and spawn, which draws each particle's values from the random generator
 * passed in. Size, colour and frame are not stored per step but worked out from age and lifetime
 * when asked for. Activation hands the system to the ParticleRunner service; without that service
 * nothing here calls advance.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/particles/particle_runner.h"

namespace wg {

namespace {

// A long frame of a short looping cycle replays at most this many cycles; the rest is dropped, as
// the frame drops game time beyond its own limit.
constexpr int kMaxCyclesPerStep = 64;

// Without variation no random number is drawn, so turning variation on or off shifts the later
// draws of a seeded run. A base of 1 with variation 0.25 gives 0.75 to 1.25.
float varied(Random& random, float base, float variation) {
    if (variation <= 0) return base;
    return base + random.range(-variation, variation);
}

// A direction within `spreadDegrees` of +Y, spread evenly over that cap of the sphere.
glm::vec3 coneDirection(Random& random, float spreadDegrees) {
    // Equal steps in the cosine cover equal areas of a sphere, so the cosine is drawn evenly, not
    // the angle, which would crowd the axis. At 60 degrees cosMax is 0.5, and a draw of 0.5 gives
    // cosTheta 0.75.
    float cosMax = std::cos(glm::radians(std::clamp(spreadDegrees, 0.0f, 180.0f)));
    float cosTheta = 1.0f - random.value() * (1.0f - cosMax);
    // The floor at 0 keeps a rounding error from reaching the square root as a negative number.
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = random.value() * glm::two_pi<float>();
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

glm::vec3 pointInSphere(Random& random, float radius) {
    if (radius <= 0) return glm::vec3(0.0f);
    glm::vec3 dir = coneDirection(random, 180.0f);
    // Volume grows with the cube of the radius, so the cube root spreads points evenly through the
    // ball: a draw of 0.125 lands at half the radius.
    return dir * (radius * std::cbrt(random.value()));
}

}  // namespace

// Restarts the cycle even when one is running, and leaves the particles already alive in place.
// The call is counted even if the system is inactive.
void ParticleSystem::play() {
    ++plays_;
    if (!isActiveAndEnabled()) return;  // a hidden effect does not play
    emitting_ = true;
    elapsed_ = 0;
    rateEmitted_ = 0;
    burstFired_.assign(bursts.size(), false);
}

void ParticleSystem::stop() {
    emitting_ = false;
}

bool ParticleSystem::isPlaying() const {
    return isActiveAndEnabled() && (emitting_ || !particles_.empty());
}

int ParticleSystem::capacity() const {
    return std::clamp(maxParticles, 0, kParticleLimit);
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    if (space == ParticleSpace::World) return p.position;
    return object().position() + object().rotation() * p.position;
}

// A lifetime of 0 or less reads the curve at its end, which avoids dividing by zero.
float ParticleSystem::sizeAt(const Particle& p) const {
    return p.size * sampleSize(sizeOverLife, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

glm::vec4 ParticleSystem::colorAt(const Particle& p) const {
    return color * sampleColor(colorOverLife, p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
}

int ParticleSystem::frameAt(const Particle& p) const {
    int frames = std::max(1, frameCount);
    float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // At t = 1 the product equals the frame count, one past the last frame, hence the min. With 4
    // frames, t = 0.5 gives offset 2 and t = 1 gives 3 instead of 4.
    return std::max(0, frameStart) + std::min(frames - 1, static_cast<int>(t * frames));
}

void ParticleSystem::advance(float dt, Random& random) {
    if (dt <= 0) return;
    glm::vec3 fall = gravity * dt;
    // Local particles are stored in the emitter's axes, so world gravity is turned into them;
    // otherwise it would tilt with the emitter.
    if (space == ParticleSpace::Local) fall = glm::inverse(object().rotation()) * fall;
    // The exponential makes drag independent of the frame rate: two half steps multiply to the
    // same factor as one whole step. Drag 2 over 0.5 s keeps exp(-1), about 0.37 of the velocity.
    const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();  // order does not matter: the draw sorts what it needs
            particles_.pop_back();
            // The index stays put because the particle moved in from the back has not been stepped
            // yet.
            continue;
        }
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        ++i;
    }
    // Emission comes after the ageing loop, so new particles are first aged and moved in the next
    // step.
    if (emitting_) runCycle(dt, random);
}

// Spends dt on the current cycle and, when looping, carries what is left into the next. With
// duration 1, elapsed_ 0.9 and dt 0.3, the first pass runs to 1.0 and the second covers 0.2 of a
// fresh cycle.
void ParticleSystem::runCycle(float dt, Random& random) {
    // The marks are indexed alongside bursts, so they must match its length if the list was
    // changed since play.
    if (burstFired_.size() != bursts.size()) burstFired_.assign(bursts.size(), false);
    const double length = std::max(0.0f, duration);
    double left = dt;
    for (int cycle = 0; emitting_; ++cycle) {
        const double end = elapsed_ + left;
        const double until = std::min(end, length);
        // Bursts go before the rate and so get first claim on the free room. Since until stops at
        // the cycle's length, a burst timed after the duration does not fire.
        for (size_t k = 0; k < bursts.size(); ++k)
            if (!burstFired_[k] && bursts[k].time <= until) {
                burstFired_[k] = true;
                emit(bursts[k].count, random);
            }
        if (rate > 0 && until > elapsed_) {
            // Counted from the cycle's start, so that rounding over many frames loses no particle.
            double due = std::floor(static_cast<double>(rate) * until + 1e-6);
            int whole = static_cast<int>(std::min(due - rateEmitted_, static_cast<double>(kParticleLimit)));
            // The whole amount counts as emitted even if emit finds no room, so refused particles
            // are not made up later. A rate lowered mid-cycle makes it negative, which pulls the
            // count back and emits nothing.
            rateEmitted_ += whole;
            emit(whole, random);
        }
        if (end < length) {
            elapsed_ = end;
            return;
        }
        left = end - length;
        // A cycle of no length ends here even with loop set, as it would use up none of the
        // remaining time.
        if (!loop || length <= 0 || cycle + 1 >= kMaxCyclesPerStep) {
            elapsed_ = length;
            emitting_ = false;
            return;
        }
        elapsed_ = 0;
        rateEmitted_ = 0;
        burstFired_.assign(bursts.size(), false);
    }
}

void ParticleSystem::emit(int count, Random& random) {
    // Room is negative when maxParticles was lowered below the live count; nothing is then emitted
    // until enough particles die.
    const int room = capacity() - liveCount();
    count = std::min(count, room);
    if (count <= 0) return;
    // The first emission reserves the full capacity at once, to avoid repeated reallocation as the
    // system fills.
    if (particles_.capacity() == 0) particles_.reserve(static_cast<size_t>(capacity()));
    const bool local = space == ParticleSpace::Local;
    const glm::vec3 origin = local ? glm::vec3(0.0f) : object().position();
    const glm::quat turn = local ? glm::quat(1, 0, 0, 0) : object().rotation();
    for (int i = 0; i < count; ++i) spawn(random, origin, turn);
}

void ParticleSystem::spawn(Random& random, const glm::vec3& origin, const glm::quat& turn) {
    Particle p{};
    p.position = origin + turn * pointInSphere(random, emitRadius);
    p.velocity = turn * coneDirection(random, spread) * std::max(0.0f, varied(random, speed, speedVariation));
    p.age = 0;
    // A variation larger than the lifetime could draw zero or less; the floor keeps age / lifetime
    // defined. Speed and size are held at 0 or more for the same kind of draw.
    p.lifetime = std::max(1e-3f, varied(random, lifetime, lifetimeVariation));
    p.size = std::max(0.0f, varied(random, size, sizeVariation));
    p.rotation = randomRotation ? random.value() * glm::two_pi<float>() : 0.0f;
    particles_.push_back(p);
}

std::vector<std::string> ParticleSystem::problems() const {
    std::vector<std::string> out;
    // Trims the six decimals of to_string: 0.500000 becomes 0.5, and 2.000000 becomes 2.
    auto number = [](float v) {
        std::string t = std::to_string(v);
        t.erase(t.find_last_not_of('0') + 1);
        if (t.back() == '.') t.pop_back();
        return t;
    };
    if (maxParticles < 0) out.push_back("maxParticles " + std::to_string(maxParticles) + " is below 0: it emits nothing");
    if (maxParticles > kParticleLimit)
        out.push_back("maxParticles " + std::to_string(maxParticles) + " is above " + std::to_string(kParticleLimit) +
                      ": at most " + std::to_string(kParticleLimit) + " live");
    if (lifetime <= 0) out.push_back("lifetime " + number(lifetime) + " is not above 0: particles die at once");
    if (spread < 0 || spread > 180)
        out.push_back("spread " + number(spread) + " is outside 0 to 180: read as " +
                      number(std::clamp(spread, 0.0f, 180.0f)));
    if (rate < 0) out.push_back("rate " + number(rate) + " is below 0: read as 0");
    if (frameCount < 1) out.push_back("frameCount " + std::to_string(frameCount) + " is below 1: read as 1");
    for (size_t i = 0; i < bursts.size(); ++i)
        if (bursts[i].count < 0)
            out.push_back("bursts[" + std::to_string(i) + "].count " + std::to_string(bursts[i].count) +
                          " is below 0: the burst emits nothing");
    return out;
}

// Only reports: the fields keep the values as written, and the limits are applied where each one
// is used.
void ParticleSystem::onCreate() {
    if (World* w = world())
        for (const std::string& p : problems())
            w->log().error((type() ? typeName() : "ParticleSystem") + " on " + object().path() + ": " + p);
}

void ParticleSystem::onActivate() {
    if (World* w = world())
        if (auto* runner = w->service<ParticleRunner>()) runner->add(*this);
    if (playOnStart) play();
}

void ParticleSystem::onDeactivate() {
    // The cycle's clock is left as it is, since play resets it before emission can resume.
    emitting_ = false;
    particles_.clear();
    if (World* w = world())
        if (auto* runner = w->service<ParticleRunner>()) runner->remove(*this);
}

}  // namespace wg
