// Turns colliders, navigation mesh outlines and agent paths into coloured line segments and draws
// them over every camera's viewport. Gathering needs no OpenGL: collectDebugLines starts addObject
// at each root, and addObject walks down the tree, sending collider shapes through addShape and a
// Placed into one world-space list. DebugShapePass::draw refills that list on each call, flattens
// it into one vertex buffer and draws the buffer once per camera. The GL objects are made by the
// first draw that has lines, so that draw, and the destructor after it, need the context to be
// current.
#define GL_GLEXT_PROTOTYPES 1
#include "app/desktop/window/debug_shape_pass.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/desktop/view/camera_list.h"
#include "app/desktop/view/camera_math.h"
#include "app/desktop/window/gl_program.h"
#include "engine/core/world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/navigation.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace wg {

namespace {

// Segments in a full turn; arc() takes a share of them, so a half circle gets 12.
constexpr int kCircleSegments = 24;
constexpr float kNavLift = 0.05f;  // the mesh's outline just above the ground it lies on

// The positions arrive in world space, so there is no model matrix and one buffer serves every
// camera.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColour;
uniform mat4 uViewProjection;
out vec4 vColour;
void main() {
    vColour = aColour;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
})";

const char* kFragment = R"(#version 330 core
in vec4 vColour;
out vec4 fragColor;
void main() { fragColor = vColour; })";

// Lines in a collider's own frame, placed by its object's pose.
struct Placed {
    // The pose has no scale in it: a shape must be scaled before it is handed to addShape.
    glm::vec3 position;
    glm::quat rotation;
    glm::vec4 colour;
    // A reference to the caller's list, so a Placed must not outlive it.
    std::vector<DebugLine>& out;
    void line(glm::vec3 a, glm::vec3 b) const { out.push_back({position + rotation * a, position + rotation * b, colour}); }
    // An arc about centre in the plane of the unit axes u and v, from angle a0 to a1 (radians).
    void arc(glm::vec3 centre, glm::vec3 u, glm::vec3 v, float radius, float a0, float a1) const {
        // The floor of 2 keeps a very short arc from ending up with no steps, which would also
        // divide by zero below.
        int steps = std::max(2, static_cast<int>(kCircleSegments * (a1 - a0) / glm::two_pi<float>()));
        glm::vec3 last = centre + radius * (std::cos(a0) * u + std::sin(a0) * v);
        for (int i = 1; i <= steps; ++i) {
            float a = a0 + (a1 - a0) * i / steps;
            glm::vec3 p = centre + radius * (std::cos(a) * u + std::sin(a) * v);
            line(last, p);
            last = p;
        }
    }
};

// A corner's number holds its signs in three bits: 1 for +x, 2 for +y, 4 for +z. Corner 5 is
// therefore (+x, -y, +z).
void addBox(const Placed& at, glm::vec3 centre, glm::vec3 half) {
    auto corner = [&](int i) {
        return centre + glm::vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
    };
    // Joining a corner only to those with one more bit set gives each of the 12 edges once. Corner
    // 5 has only bit 2 clear, so it adds the single edge 5-7; corner 7 adds none.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) at.line(corner(i), corner(i | bit));
}

// Works in the collider's own frame; the pose is applied by at.line as each segment is stored.
void addShape(const Placed& at, const ShapeDesc& shape) {
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const float pi = glm::pi<float>();
    switch (shape.type) {
        case ShapeType::Box:
            addBox(at, shape.centre, shape.halfExtents);
            break;
        case ShapeType::Sphere:
            at.arc(shape.centre, x, y, shape.radius, 0, 2 * pi);
            at.arc(shape.centre, x, z, shape.radius, 0, 2 * pi);
            at.arc(shape.centre, y, z, shape.radius, 0, 2 * pi);
            break;
        case ShapeType::Capsule: {
            // The height includes both caps, so the caps' centres lie half the height less the
            // radius from the middle: height 2 and radius 0.5 give 0.5. A capsule shorter than its
            // diameter gets 0, and its caps meet as a sphere.
            float r = shape.radius, reach = std::max(0.0f, shape.height * 0.5f - r);
            glm::vec3 top = shape.centre + y * reach, bottom = shape.centre - y * reach;
            at.arc(top, x, z, r, 0, 2 * pi);
            at.arc(bottom, x, z, r, 0, 2 * pi);
            for (glm::vec3 side : {x, -x, z, -z}) at.line(top + side * r, bottom + side * r);
            // With y as the second axis the sine is the height, so 0 to pi bends over the top and
            // pi to 2 pi hangs below the bottom.
            at.arc(top, x, y, r, 0, pi);
            at.arc(top, z, y, r, 0, pi);
            at.arc(bottom, x, y, r, pi, 2 * pi);
            at.arc(bottom, z, y, r, pi, 2 * pi);
            break;
        }
        default:
            break;  // ground height fields would cover the view; the terrain shows where they are
    }
}

void addObject(const SceneObject& o, const DebugShapeToggles& toggles, std::vector<DebugLine>& out) {
    // Returning here leaves out the children as well.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (!c->alive()) continue;
        // Only colliders registered at this moment are drawn, so the lines show what takes part in
        // the physics rather than what is merely attached.
        if (const auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->registered()) {
            bool wanted = collider->isTrigger ? toggles.triggers : toggles.colliders;
            if (!wanted) continue;
            Placed at{o.position(), o.rotation(),
                      collider->isTrigger ? debug_colour::kTrigger : debug_colour::kCollider, out};
            // The object's scale goes in here because Placed applies only rotation and position.
            addShape(at, collider->shapeAt(o.lossyScale()));
        } else if (const auto* agent = dynamic_cast<const NavAgent*>(c.get());
                   agent && toggles.agentPaths && agent->isActiveAndEnabled() && agent->hasDestination()) {
            std::vector<glm::vec3> corners = agent->pathCorners();
            // Starts at 1 to pair each corner with the one before; a path of one corner gives no
            // segment, just the cross below.
            for (size_t i = 1; i < corners.size(); ++i)
                out.push_back({corners[i - 1], corners[i], debug_colour::kPath});
            if (!corners.empty()) {  // a cross where it is going
                glm::vec3 end = corners.back();
                out.push_back({end - glm::vec3(0.3f, 0, 0), end + glm::vec3(0.3f, 0, 0), debug_colour::kPath});
                out.push_back({end - glm::vec3(0, 0, 0.3f), end + glm::vec3(0, 0, 0.3f), debug_colour::kPath});
            }
        }
    }
    for (const auto& child : o.children()) addObject(*child, toggles, out);
}

}  // namespace

// Only appends, so a caller that wants a fresh list clears it first, as draw does.
void collectDebugLines(World& world, const DebugShapeToggles& toggles, std::vector<DebugLine>& out) {
    if (toggles.colliders || toggles.triggers || toggles.agentPaths)
        for (const auto& root : world.roots()) addObject(*root, toggles, out);
    if (!toggles.navMesh) return;
    const Navigation* nav = world.service<Navigation>();
    // A world without the service, or a service without a mesh, simply adds no outline.
    const NavMesh* mesh = nav ? nav->mesh() : nullptr;
    if (!mesh) return;
    const glm::vec3 lift(0, kNavLift, 0);
    for (const auto& [a, b] : mesh->polygonEdges()) out.push_back({a + lift, b + lift, debug_colour::kNavMesh});
}

// A zero name means draw never got as far as making the objects, and then no GL call is made.
DebugShapePass::~DebugShapePass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void DebugShapePass::draw(World& world, const DebugShapeToggles& toggles, glm::ivec2 framebuffer) {
    // Cleared before the early return, so lastLineCount is 0 while everything is switched off.
    lines_.clear();
    if (!toggles.any()) return;
    collectDebugLines(world, toggles, lines_);
    most_ = std::max(most_, lines_.size());
    if (lines_.empty()) return;
    if (!program_) {  // made the first time a shape is asked for
        program_ = linkProgram(kVertex, kFragment, "debug shapes");
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        // A vertex is 7 floats: position, then colour starting at byte 12 of 28. The loop that
        // fills vertices_ must keep this order.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                              reinterpret_cast<void*>(3 * sizeof(float)));
    }
    vertices_.clear();
    for (const DebugLine& l : lines_)
        for (const glm::vec3& p : {l.from, l.to}) {
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z});
            vertices_.insert(vertices_.end(), {l.colour.r, l.colour.g, l.colour.b, l.colour.a});
        }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    size_t bytes = vertices_.size() * sizeof(float);
    // The buffer only ever grows, and to twice the need: 100 lines take 5600 bytes and reserve
    // 11200, so up to 200 lines fit before the next allocation.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
    glUseProgram(program_);
    // Both stay off on return, so a pass that draws afterwards has to set the state it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    for (const Camera* camera : camerasInDrawOrder(world)) {
        glm::ivec4 viewport = cameraViewport(*camera, framebuffer);
        // An empty viewport has nothing to show, and its height of 0 would divide by zero in the
        // aspect ratio below.
        if (viewport.z <= 0 || viewport.w <= 0) continue;
        glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
        glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
        glm::mat4 vp = projectionMatrix(*camera, float(viewport.z) / float(viewport.w)) * viewMatrix(camera->object());
        glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(vp));
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size() * 2));
    }
    // Scissor and viewport go back to the whole framebuffer, or the next pass would be confined to
    // the last camera's part.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, framebuffer.x, framebuffer.y);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace wg
