#pragma once
// ParticleSystem: an emitter of small billboards, simulated as plain state so that it runs (and can
// be counted) headless. Play() starts an emission cycle of `duration` seconds of game time: its
// bursts fire at their times into the cycle and `rate` particles a second stream out in between;
// with `loop` a new cycle follows. Each particle leaves the emitter's up axis within a cone of
// `spread` degrees at `speed`, falls with `gravity`, slows with `drag` and dies after its lifetime.
// Size, colour and atlas frame over a particle's life are read from the fields when drawn.
//
// ParticleRunner (particle_runner.h) advances every active system once a frame; a system that
// stops being active in the hierarchy stops emitting and loses its particles.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/particles/particle_curves.h"
#include "engine/reflect/describe.h"

namespace wg {

class Random;

enum class ParticleBlend { Alpha, Additive };
WG_ENUM(ParticleBlend, {"alpha", 0}, {"additive", 1})

// World: particles stay where they were born when the emitter moves. Local: they move with it.
enum class ParticleSpace { World, Local };
WG_ENUM(ParticleSpace, {"world", 0}, {"local", 1})

struct ParticleBurst {
    float time = 0;  // seconds into the emission cycle
    int count = 10;

    static void describe(Describe<ParticleBurst>& d) {
        d.field("time", &ParticleBurst::time);
        d.field("count", &ParticleBurst::count);
    }
};

struct Particle {
    glm::vec3 position;  // in the world, or relative to the emitter in local space
    float age;
    glm::vec3 velocity;
    float lifetime;
    float size;      // start size; the size curve multiplies it
    float rotation;  // radians about the view axis
};

class ParticleSystem : public Component {
  public:
    // No system holds more than this many particles, whatever its maxParticles says.
    static constexpr int kParticleLimit = 100'000;

    // Emission.
    float duration = 1;  // seconds of one emission cycle
    bool loop = false;
    bool playOnStart = false;  // plays each time it becomes active
    float rate = 0;            // particles a second during the cycle
    std::vector<ParticleBurst> bursts;
    int maxParticles = 100;  // further particles are not emitted while this many live
    // Each particle.
    float lifetime = 1, lifetimeVariation = 0;  // seconds, +- variation
    float speed = 1, speedVariation = 0;        // metres a second
    float spread = 30;                          // degrees off the emitter's up axis, 0..180
    float emitRadius = 0;                       // born anywhere within this sphere
    glm::vec3 gravity{0.0f};                    // world acceleration, metres a second squared
    float drag = 0;                             // share of speed lost a second
    float size = 0.2f, sizeVariation = 0;       // metres
    bool randomRotation = false;
    std::vector<SizeKey> sizeOverLife;
    glm::vec4 color{1.0f};
    std::vector<ColorKey> colorOverLife;
    // Drawing.
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleSpace space = ParticleSpace::World;
    int frameStart = 0, frameCount = 1;  // atlas frames played over a particle's life

    template <class C>
    static void describeFields(Describe<C>& d);
    static void describe(Describe<ParticleSystem>& d) { describeFields(d); }

    void play();
    // Stops emitting; the live particles finish their lives.
    void stop();
    // Removes every particle at once (emission is not stopped).
    void clear() { particles_.clear(); }

    // Emitting, or particles still alive, while active.
    bool isPlaying() const;
    bool isEmitting() const { return emitting_ && isActiveAndEnabled(); }
    int playCount() const { return plays_; }
    int liveCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    // The particle's place in the world (local particles follow the emitter's position and rotation).
    glm::vec3 worldPosition(const Particle& p) const;
    // The designer's limit, within 0..kParticleLimit.
    int capacity() const;

    // Per-particle values over life (t = age / lifetime).
    float sizeAt(const Particle& p) const;
    glm::vec4 colorAt(const Particle& p) const;
    int frameAt(const Particle& p) const;

    // What in the designer's values cannot be kept as written, each naming its field and what is
    // done instead (logged as errors when the system is first created).
    std::vector<std::string> problems() const;

    // One step of dt seconds: ages and moves the particles, then emits what the cycle owes.
    void advance(float dt, Random& random);

    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;

  private:
    void runCycle(float dt, Random& random);
    void emit(int count, Random& random);
    void spawn(Random& random, const glm::vec3& origin, const glm::quat& turn);

    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    double elapsed_ = 0;    // seconds into the cycle
    double rateEmitted_ = 0;  // particles the rate has emitted in this cycle
    bool emitting_ = false;
    int plays_ = 0;
};

template <class C>
void ParticleSystem::describeFields(Describe<C>& d) {
    d.field("duration", &ParticleSystem::duration);
    d.field("loop", &ParticleSystem::loop);
    d.field("playOnStart", &ParticleSystem::playOnStart);
    d.field("rate", &ParticleSystem::rate);
    d.field("bursts", &ParticleSystem::bursts);
    d.field("maxParticles", &ParticleSystem::maxParticles);
    d.field("lifetime", &ParticleSystem::lifetime);
    d.field("lifetimeVariation", &ParticleSystem::lifetimeVariation);
    d.field("speed", &ParticleSystem::speed);
    d.field("speedVariation", &ParticleSystem::speedVariation);
    d.field("spread", &ParticleSystem::spread);
    d.field("emitRadius", &ParticleSystem::emitRadius);
    d.field("gravity", &ParticleSystem::gravity);
    d.field("drag", &ParticleSystem::drag);
    d.field("size", &ParticleSystem::size);
    d.field("sizeVariation", &ParticleSystem::sizeVariation);
    d.field("randomRotation", &ParticleSystem::randomRotation);
    d.field("sizeOverLife", &ParticleSystem::sizeOverLife);
    d.field("color", &ParticleSystem::color);
    d.field("colorOverLife", &ParticleSystem::colorOverLife);
    d.field("blend", &ParticleSystem::blend);
    d.field("space", &ParticleSystem::space);
    d.field("frameStart", &ParticleSystem::frameStart);
    d.field("frameCount", &ParticleSystem::frameCount);
    d.method("Play", &ParticleSystem::play);
    d.method("Stop", &ParticleSystem::stop);
    d.method("Clear", &ParticleSystem::clear);
}

}  // namespace wg
