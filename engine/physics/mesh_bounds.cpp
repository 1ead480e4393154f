/*
 * Maps the primitive an object's MeshRenderer draws to fixed local bounds; an object without a
 * renderer yields nullopt, for which Physics::attach puts in default bounds.
 */
#include "engine/physics/mesh_bounds.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace wg {

namespace {

constexpr float kPlaneThickness = 0.01f;  // a box needs some depth

}  // namespace

std::optional<LocalBounds> meshRendererBounds(const SceneObject& object) {
    const MeshRenderer* renderer = object.get<MeshRenderer>();
    if (!renderer) return std::nullopt;
    switch (renderer->primitive) {
        case Primitive::Capsule:
            return LocalBounds{{0, 0, 0}, {1, 2, 1}};
        case Primitive::Plane:
            return LocalBounds{{0, 0, 0}, {1, kPlaneThickness, 1}};
        case Primitive::Box:
        case Primitive::Sphere:
        case Primitive::Cylinder:
            // Box, sphere and cylinder share the default bounds returned below.
            break;
    }
    return LocalBounds{};
}

}  // namespace wg
