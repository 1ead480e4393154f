#pragma once
// The renderer's own world: one render instance per active mesh renderer, with the matrices and
// the bounds it is drawn with, and the active lights. Instances come and go with the world's
// RenderRegistry (a renderer activating, deactivating or being destroyed); each frame they follow
// their object's transform and material. The frame draws from these flat lists and never searches
// the game's object tree. Kept apart from OpenGL so it can be measured and tested alone.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "app/desktop/view/frustum.h"
#include "engine/render/mesh_renderer.h"

namespace wg {

class World;
class Light;

struct RenderInstance {
    const MeshRenderer* source = nullptr;
    Primitive primitive = Primitive::Box;
    int modelMesh = -1;  // a loaded model's mesh when the renderer names one; -1: the primitive
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};  // the inverse transpose: normals stay upright under uneven scale
    glm::vec3 centre{0.0f};        // bounding sphere in the world
    float radius = 0;
    const Material* material = nullptr;
    bool castShadows = true;
    bool mirrored = false;  // scaled negatively along one or three axes: its triangles wind the other way
};

class RenderWorld {
  public:
    // Brings the instances in line with the world: new renderers get an instance, gone ones lose
    // theirs, moved ones get new matrices and bounds.
    void sync(World& world);

    const std::vector<RenderInstance>& instances() const { return instances_; }
    const std::vector<const Light*>& lights() const { return lights_; }
    // The first enabled directional light, or null.
    const Light* sun() const;

    // The point and spot lights that can reach nearest the eye (by distance less range), at most
    // max of them, nearest first; lights of no range or strength are left out (out cleared first).
    void localLights(const glm::vec3& eye, int max, std::vector<const Light*>& out) const;

    // The instances whose bounds meet the frustum (cleared first).
    void visible(const Frustum& frustum, std::vector<const RenderInstance*>& out) const;

  private:
    void rebuild(World& world);
    static void place(RenderInstance& instance, const glm::mat4& model);

    std::vector<RenderInstance> instances_;
    std::vector<const Light*> lights_;
    uint64_t generation_ = UINT64_MAX;
    const void* registry_ = nullptr;
};

// The radius of the sphere about the origin that holds the unit primitive.
float primitiveRadius(Primitive primitive);

}  // namespace wg
