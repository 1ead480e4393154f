#include "app/desktop/view/draw_list.h"

#include "engine/core/world.h"

namespace wg {

void collectDrawItems(const World& world, std::vector<DrawItem>& items) {
    items.clear();
    for (MeshRenderer* r : world.findAllComponents<MeshRenderer>()) {
        if (!r->enabled()) continue;
        glm::mat4 m = r->object().worldMatrix();
        items.push_back({m, glm::transpose(glm::inverse(glm::mat3(m))), &r->material, r->primitive});
    }
}

}  // namespace wg
