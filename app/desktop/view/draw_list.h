#pragma once
// The renderer's work on the CPU: every enabled mesh renderer on an active object, with the
// matrices it is drawn with. Kept apart from OpenGL so that it can be measured and tested alone.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/mesh_renderer.h"

namespace wg {

class World;

struct DrawItem {
    glm::mat4 model;
    glm::mat3 normalMatrix;  // the inverse transpose: normals stay upright under uneven scale
    const Material* material;
    Primitive primitive;
};

// Fills items (cleared first, its memory kept from frame to frame).
void collectDrawItems(const World& world, std::vector<DrawItem>& items);

}  // namespace wg
