#pragma once
// The debug shapes the inspector switches on, drawn over the world: the colliders live in the
// physics (boxes, spheres and capsules as wire frames; trigger volumes in a colour of their own),
// the navigation mesh's polygon outlines, and each moving agent's path to its destination. Drawn
// without depth test, so a collider inside a mesh still shows. Needs a current OpenGL 3.3 core
// context to draw; the lines themselves are gathered without one.
#include <glm/glm.hpp>
#include <vector>

namespace wg {

class World;

struct DebugShapeToggles {
    bool colliders = false;
    bool triggers = false;
    bool navMesh = false;
    bool agentPaths = false;
    bool any() const { return colliders || triggers || navMesh || agentPaths; }
};

struct DebugLine {
    glm::vec3 from, to;
    glm::vec4 colour;
};

namespace debug_colour {
inline constexpr glm::vec4 kCollider{0.25f, 1.0f, 0.35f, 1.0f};
inline constexpr glm::vec4 kTrigger{1.0f, 0.75f, 0.1f, 1.0f};
inline constexpr glm::vec4 kNavMesh{0.2f, 0.7f, 1.0f, 1.0f};
inline constexpr glm::vec4 kPath{1.0f, 0.3f, 1.0f, 1.0f};
}  // namespace debug_colour

// Appends the world-space lines of the shapes asked for.
void collectDebugLines(World& world, const DebugShapeToggles& toggles, std::vector<DebugLine>& out);

class DebugShapePass {
  public:
    DebugShapePass() = default;
    ~DebugShapePass();
    DebugShapePass(const DebugShapePass&) = delete;
    DebugShapePass& operator=(const DebugShapePass&) = delete;

    // Over every camera's viewport, after the world is drawn; nothing when no shape is asked for.
    void draw(World& world, const DebugShapeToggles& toggles, glm::ivec2 framebuffer);
    size_t lastLineCount() const { return lines_.size(); }
    size_t mostLines() const { return most_; }  // the most lines one frame drew

  private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    size_t capacity_ = 0, most_ = 0;
    std::vector<DebugLine> lines_;
    std::vector<float> vertices_;
};

}  // namespace wg
