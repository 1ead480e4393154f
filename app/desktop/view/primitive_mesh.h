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

MeshData buildPrimitive(Primitive primitive);

}  // namespace wg
