#include "platform/character/step_ground.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/world.h"

namespace wg {

namespace {

// A walker's pivot is at its feet or at its capsule's middle (up to a metre above them), so the
// ground's top may lie this far below the pivot, or a little above it (a foot sinking into a path).
constexpr float kReachBelow = 1.5f;
constexpr float kReachAbove = 0.3f;

}  // namespace

std::optional<float> StepGround::topUnder(glm::vec3 pivot) const {
    const glm::mat4 world = object().worldMatrix();
    const glm::vec4 local = glm::inverse(world) * glm::vec4(pivot, 1.0f);
    if (!(std::abs(local.x) <= 0.5f && std::abs(local.z) <= 0.5f)) return std::nullopt;
    // The top of the unit square's column at the pivot, in the world.
    const float top = (world * glm::vec4(local.x, 0.5f, local.z, 1.0f)).y;
    if (top < pivot.y - kReachBelow || top > pivot.y + kReachAbove) return std::nullopt;
    return top;
}

void StepGround::onActivate() {
    World* w = world();
    auto* grounds = w->service<StepGrounds>();
    if (!grounds) grounds = &w->provide(std::make_shared<StepGrounds>());
    grounds->live.push_back(this);
}

void StepGround::onDeactivate() {
    if (auto* grounds = world() ? world()->service<StepGrounds>() : nullptr)
        std::erase(grounds->live, this);
}

GroundKind groundKindUnder(const World& world, glm::vec3 pivot) {
    GroundKind kind = GroundKind::Grass;
    const auto* grounds = world.service<StepGrounds>();
    if (!grounds) return kind;
    std::optional<float> highest;
    for (const StepGround* ground : grounds->live) {
        std::optional<float> top = ground->topUnder(pivot);
        if (top && (!highest || *top > *highest)) highest = top, kind = ground->kind;
    }
    return kind;
}

}  // namespace wg
