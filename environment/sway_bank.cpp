#include "environment/sway_bank.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/sine_run.h"
#include "engine/core/world.h"
#include "environment/movement_controller.h"

namespace wg {

namespace {

void advance(float* __restrict phase, const float* __restrict speed, float deltaTime, size_t n) {
    for (size_t i = 0; i < n; ++i) phase[i] += deltaTime * speed[i];
}

// Four floats in one register (GCC and Clang vector extensions): SSE on x86-64, NEON on ARM.
typedef float Float4 __attribute__((vector_size(4 * sizeof(float))));

Float4 load4(const glm::vec4& v) {
    Float4 out;
    std::memcpy(&out, &v, sizeof out);
    return out;
}

}  // namespace

SwayBank& SwayBank::of(World& world) {
    if (SwayBank* bank = world.service<SwayBank>()) return *bank;
    return world.provide(std::make_shared<SwayBank>());
}

uint32_t SwayBank::add(MovementController* owner, SceneObject* object, const Sway& sway) {
    phase_.push_back(sway.phase);
    speed_.push_back(sway.speed);
    centre_.emplace_back(sway.centre, 0.0f);
    reach_.emplace_back(sway.reach, 0.0f);
    objects_.push_back(object);
    owners_.push_back(owner);
    return static_cast<uint32_t>(objects_.size() - 1);
}

float SwayBank::remove(uint32_t slot) {
    owners_[slot] = nullptr;
    holes_ = true;
    return phase_[slot];
}

void SwayBank::reshape(uint32_t slot, const glm::vec3& reach, float speed) {
    reach_[slot] = glm::vec4(reach, 0.0f);
    speed_[slot] = speed;
}

// x86-64 processors with AVX2 get a copy built for them (eight lanes a pass, where the default has
// four); no multiply and add is fused (the build's -ffp-contract=off), so every copy places the
// props alike.
//
// The sways go from the last block to the first, and each block from its end. A lone root's move
// touches nothing else, so the order of those moves cannot be seen, but it decides what is left in
// the core's cache: the objects moved last are the first ones a walk in slot order (the draw's)
// reads, and the first ones moved next frame are the last ones that walk read. The other objects
// are placed afterwards in slot order, as a swaying parent must be placed before its child.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void SwayBank::sway(uint32_t first, size_t count, float deltaTime) {
    constexpr size_t kBlock = 256;  // a block's waves, on the stack
    float waves[kBlock];
    linkedMoves_.clear();
    for (size_t end = first + count, start; end > first; end = start) {
        start = end - std::min(kBlock, end - first);
        advance(phase_.data() + start, speed_.data() + start, deltaTime, end - start);
        sineRun(phase_.data() + start, waves, end - start);
        SceneObject* const* objects = objects_.data() + start;
        const glm::vec4* centre = centre_.data() + start;
        const glm::vec4* reach = reach_.data() + start;
        for (size_t i = end - start; i-- > 0;) {
            const Float4 at = load4(centre[i]) + load4(reach[i]) * waves[i];
            if (float* position = objects[i]->lonePosition()) {
                std::memcpy(position, &at, 2 * sizeof(float));  // two stores: three of four lanes
                position[2] = at[2];
            } else {
                linkedMoves_.push_back({objects[i], {at[0], at[1], at[2]}});
            }
        }
    }
    for (auto move = linkedMoves_.rbegin(); move != linkedMoves_.rend(); ++move)
        move->object->setPosition(move->at);
}

void SwayBank::closeUp() {
    size_t out = 0;
    for (size_t i = 0; i < owners_.size(); ++i) {
        if (!owners_[i]) continue;
        if (i != out) {
            phase_[out] = phase_[i];
            speed_[out] = speed_[i];
            centre_[out] = centre_[i];
            reach_[out] = reach_[i];
            objects_[out] = objects_[i];
            owners_[out] = owners_[i];
            owners_[out]->slot_ = static_cast<uint32_t>(out);
        }
        ++out;
    }
    phase_.resize(out);
    speed_.resize(out);
    centre_.resize(out);
    reach_.resize(out);
    objects_.resize(out);
    owners_.resize(out);
    holes_ = false;
}

}  // namespace wg
