#pragma once
// Unit primitives as triangle lists: box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder
// 2 high and 1 across (along y), plane 10 x 10 on x-z facing up. All centred on the origin.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace wg {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// Coarse: fewer segments and rings for the round shapes, for instances that are small on screen
// and for the shadow map (boxes and planes are the same at both details).
MeshData buildPrimitive(Primitive primitive, bool coarse = false);

}  // namespace wg
