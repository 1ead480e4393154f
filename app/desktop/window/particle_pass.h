#pragma once
// The particle pass: every particle of every active particle system (from the particle runner's
// list, no scene search) as a camera-facing quad cut from the particle atlas, tinted by its colour
// over life, blended as its system says (alpha: sorted back to front; additive: in any order) and
// fogged like the meshes. Drawn after the opaque meshes, depth-tested, writing no depth. Needs a
// current OpenGL 3.3 core context.
#include <glm/glm.hpp>
#include <vector>

namespace wg {

class World;
class ParticleSystem;

// One particle as the pass draws it: centre and size, colour, the atlas frame's texture corners
// (left, bottom, right, top), rotation.
struct ParticleInstance {
    glm::vec3 center;
    float size;
    glm::vec4 color;
    glm::vec4 frame;
    float rotation;
};

// Appends the system's particles that lie in front of the view (which looks along +z): those of a
// see-through system from the farthest to the nearest, additive ones as they are. `scratch` keeps
// its memory from call to call. Returns how many were appended.
size_t appendParticleInstances(const ParticleSystem& system, const glm::mat4& view,
                               std::vector<ParticleInstance>& out,
                               std::vector<std::pair<float, unsigned>>& scratch);

class ParticlePass {
  public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void draw(const World& world, const glm::mat4& view, const glm::mat4& projection);
    int lastParticleCount() const { return drawn_; }

  private:
    struct Batch {
        const ParticleSystem* system;
        float depth;  // the emitter's distance along the view, for the order of the batches
        size_t first = 0, count = 0;
    };

    unsigned program_ = 0, vao_ = 0, cornerVbo_ = 0, instanceVbo_ = 0, atlas_ = 0;
    size_t instanceCapacity_ = 0;
    std::vector<ParticleInstance> instances_;
    std::vector<Batch> batches_;
    std::vector<std::pair<float, unsigned>> order_;
    int drawn_ = 0;
};

}  // namespace wg
