#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/slab_pool.h"
#include "engine/render/material.h"

namespace wg {

enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane };
WG_ENUM(Primitive, {"box", 0}, {"sphere", 1}, {"capsule", 2}, {"cylinder", 3}, {"plane", 4})

// Draws a unit primitive scaled by its object's transform, in its own copy of a material. While
// active and enabled it is listed in the world's RenderRegistry.
class MeshRenderer : public Component {
  public:
    Primitive primitive = Primitive::Box;
    Material material;
    bool castShadows = true;
    // A model instead of the primitive: a .glb below assets/models ("props/crate.glb"; docs/models.md).
    std::string model;
    // Each replaces the model's material of the same name: colour, emission and, when given, texture.
    std::vector<Material> materialOverrides;
    // Seconds a skinned model takes to blend into the next clip when its animation state changes.
    float crossFade = 0.15f;

    static void describe(Describe<MeshRenderer>& d) {
        d.field("primitive", &MeshRenderer::primitive);
        d.field("material", &MeshRenderer::material);
        d.field("castShadows", &MeshRenderer::castShadows);
        d.field("model", &MeshRenderer::model);
        d.field("materialOverrides", &MeshRenderer::materialOverrides);
        d.field("crossFade", &MeshRenderer::crossFade);
    }

    int& registrySlot() { return slot_; }

    // Side by side in creation order, as their objects are: the draw walk reads them in that order.
    static void* operator new(size_t size) { return SlabPool::of<MeshRenderer>().allocate(size); }
    static void operator delete(void* p, size_t size) { SlabPool::of<MeshRenderer>().release(p, size); }

  protected:
    void activated() override;
    void deactivated() override;

  private:
    int slot_ = -1;
};

}  // namespace wg
