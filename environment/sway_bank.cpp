#include "environment/sway_bank.h"

#include <algorithm>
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

}  // namespace

SwayBank& SwayBank::of(World& world) {
    if (SwayBank* bank = world.service<SwayBank>()) return *bank;
    return world.provide(std::make_shared<SwayBank>());
}

uint32_t SwayBank::add(MovementController* owner, SceneObject* object, const Sway& sway) {
    phase_.push_back(sway.phase);
    speed_.push_back(sway.speed);
    centreX_.push_back(sway.centre.x);
    centreY_.push_back(sway.centre.y);
    centreZ_.push_back(sway.centre.z);
    reachX_.push_back(sway.reach.x);
    reachY_.push_back(sway.reach.y);
    reachZ_.push_back(sway.reach.z);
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
    reachX_[slot] = reach.x;
    reachY_[slot] = reach.y;
    reachZ_[slot] = reach.z;
    speed_[slot] = speed;
}

// x86-64 processors with AVX2 get a copy built for them (eight lanes a pass, where the default has
// four); ISO C++ fuses no multiply and add, so every copy places the props alike.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void SwayBank::sway(uint32_t first, size_t count, float deltaTime) {
    constexpr size_t kBlock = 256;  // a block's waves and positions, on the stack
    float waves[kBlock], x[kBlock], y[kBlock], z[kBlock];
    uint32_t linked[kBlock];
    for (size_t start = first, end = first + count; start < end; start += kBlock) {
        const size_t n = std::min(kBlock, end - start);
        advance(phase_.data() + start, speed_.data() + start, deltaTime, n);
        sineRun(phase_.data() + start, waves, n);
        const float* __restrict cx = centreX_.data() + start;
        const float* __restrict cy = centreY_.data() + start;
        const float* __restrict cz = centreZ_.data() + start;
        const float* __restrict rx = reachX_.data() + start;
        const float* __restrict ry = reachY_.data() + start;
        const float* __restrict rz = reachZ_.data() + start;
        for (size_t i = 0; i < n; ++i) {
            x[i] = cx[i] + rx[i] * waves[i];
            y[i] = cy[i] + ry[i] * waves[i];
            z[i] = cz[i] + rz[i] * waves[i];
        }
        // Lone roots first, with nothing called; the others after, each through its parent.
        SceneObject* const* objects = objects_.data() + start;
        size_t linkedCount = 0;
        for (size_t i = 0; i < n; ++i)
            if (!objects[i]->moveIfLone({x[i], y[i], z[i]})) linked[linkedCount++] = static_cast<uint32_t>(i);
        for (size_t k = 0; k < linkedCount; ++k) {
            const uint32_t i = linked[k];
            objects[i]->setPosition({x[i], y[i], z[i]});
        }
    }
}

void SwayBank::closeUp() {
    size_t out = 0;
    for (size_t i = 0; i < owners_.size(); ++i) {
        if (!owners_[i]) continue;
        if (i != out) {
            for (std::vector<float>* column :
                 {&phase_, &speed_, &centreX_, &centreY_, &centreZ_, &reachX_, &reachY_, &reachZ_})
                (*column)[out] = (*column)[i];
            objects_[out] = objects_[i];
            owners_[out] = owners_[i];
            owners_[out]->slot_ = static_cast<uint32_t>(out);
        }
        ++out;
    }
    for (std::vector<float>* column :
         {&phase_, &speed_, &centreX_, &centreY_, &centreZ_, &reachX_, &reachY_, &reachZ_})
        column->resize(out);
    objects_.resize(out);
    owners_.resize(out);
    holes_ = false;
}

}  // namespace wg
