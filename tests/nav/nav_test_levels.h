#pragma once

#include <cmath>
#include <random>

#include "engine/nav/nav_mesh.h"

namespace wg::test {

// A flat ground slab whose top lies at y = 0.
inline NavBox groundSlab(float halfWidth, float halfDepth) {
    return {{0, -0.5f, 0}, {halfWidth, 0.5f, halfDepth}};
}

// Ground 40 x 40 (several tiles) with a wall across the middle: x in [-0.5, 0.5], z in [-8, 8].
inline NavMeshInput walledLevel() {
    NavMeshInput input;
    input.walkableBoxes.push_back(groundSlab(20, 20));
    input.obstacleBoxes.push_back({{0, 1, 0}, {0.5f, 1, 8}});
    return input;
}

// A platform with its top at y = 2 (x in [12, 18]), optionally reached by a ramp from the ground.
inline NavMeshInput platformLevel(bool withRamp) {
    NavMeshInput input;
    input.walkableBoxes.push_back(groundSlab(20, 10));
    input.walkableBoxes.push_back({{15, 1, 0}, {3, 1, 3}});
    if (withRamp) {
        const float angle = std::atan2(2.0f, 6.0f);
        input.walkableBoxes.push_back(
            {{9, 0.9f, 0}, {3.2f, 0.1f, 1.5f}, glm::angleAxis(angle, glm::vec3(0, 0, 1))});
    }
    return input;
}

// Open ground (2 * half wide) strewn with boxes of random size and heading, the same for a seed.
inline NavMeshInput clutteredLevel(float half, int boxes, unsigned seed) {
    NavMeshInput input;
    input.walkableBoxes.push_back(groundSlab(half, half));
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> place(-half + 3, half - 3);
    std::uniform_real_distribution<float> size(0.4f, 2.5f);
    std::uniform_real_distribution<float> turn(0.0f, 3.14159f);
    for (int i = 0; i < boxes; ++i) {
        const glm::vec3 halfExtents{size(random), size(random), size(random)};
        input.obstacleBoxes.push_back({{place(random), halfExtents.y, place(random)},
                                       halfExtents,
                                       glm::angleAxis(turn(random), glm::vec3(0, 1, 0))});
    }
    return input;
}

}  // namespace wg::test
