#include "app/desktop/view/render_world.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/render_registry.h"

namespace wg {

float primitiveRadius(Primitive primitive) {
    switch (primitive) {
        case Primitive::Box:
            return std::sqrt(0.75f);
        case Primitive::Sphere:
            return 0.5f;
        case Primitive::Capsule:
            return 1.0f;
        case Primitive::Cylinder:
            return std::sqrt(1.25f);
        case Primitive::Plane:
            return std::sqrt(50.0f);
    }
    return 1.0f;
}

void RenderWorld::place(RenderInstance& instance, const glm::mat4& model) {
    instance.model = model;
    instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    instance.centre = glm::vec3(model[3]);
    instance.mirrored = glm::determinant(glm::mat3(model)) < 0;
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    instance.radius = primitiveRadius(instance.primitive) * scale;
}

// Instances keep their order of activation; one that stays keeps its cached matrices.
void RenderWorld::rebuild(World& world) {
    RenderRegistry& registry = RenderRegistry::of(world);
    std::unordered_map<const MeshRenderer*, RenderInstance> kept;
    if (registry_ == &registry)
        for (const RenderInstance& i : instances_) kept.emplace(i.source, i);
    instances_.clear();
    instances_.reserve(registry.renderers().size());
    for (const MeshRenderer* r : registry.renderers()) {
        auto it = kept.find(r);
        if (it != kept.end()) {
            instances_.push_back(it->second);
            continue;
        }
        RenderInstance instance;
        instance.source = r;
        instance.primitive = r->primitive;
        place(instance, r->object().worldMatrix());
        instances_.push_back(instance);
    }
    lights_.assign(registry.lights().begin(), registry.lights().end());
    registry_ = &registry;
    generation_ = registry.generation();
}

void RenderWorld::sync(World& world) {
    RenderRegistry& registry = RenderRegistry::of(world);
    if (&registry != registry_ || registry.generation() != generation_) rebuild(world);
    for (RenderInstance& instance : instances_) {
        const MeshRenderer& r = *instance.source;
        instance.material = &r.material;
        instance.castShadows = r.castShadows;
        bool reshaped = instance.primitive != r.primitive;
        instance.primitive = r.primitive;
        glm::mat4 model = r.object().worldMatrix();
        if (reshaped || model != instance.model) place(instance, model);
    }
}

const Light* RenderWorld::sun() const {
    for (const Light* l : lights_)
        if (l->lightType == LightType::Directional) return l;
    return nullptr;
}

void RenderWorld::localLights(const glm::vec3& eye, int max, std::vector<const Light*>& out) const {
    std::vector<std::pair<float, const Light*>> local;
    for (const Light* l : lights_)
        if (l->lightType != LightType::Directional && l->range > 0 && l->intensity > 0)
            local.push_back({glm::distance(eye, l->object().position()) - l->range, l});
    std::stable_sort(local.begin(), local.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (size_t i = 0; i < local.size() && static_cast<int>(i) < max; ++i) out.push_back(local[i].second);
}

void RenderWorld::visible(const Frustum& frustum, std::vector<const RenderInstance*>& out) const {
    out.clear();
    for (const RenderInstance& i : instances_)
        if (frustum.intersectsSphere(i.centre, i.radius)) out.push_back(&i);
}

}  // namespace wg
