#pragma once
// A world with the engine's services for the ambient effects, and small geometry helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/components/engine_components.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"
#include "environment/register_environment.h"

namespace wg::test {

struct EnvWorld {
    World world;
    explicit EnvWorld(uint64_t seed = 1) : world(seed) {
        registerEnvironmentScripts(TypeRegistry::global());
        installEngineServices(world);
    }
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Runs frames of dt until `seconds` of real time have passed.
    void run(double seconds, double dt) { frames(static_cast<int>(std::lround(seconds / dt)), dt); }
};

// Sets a designer field as a scene file would (for fields the class keeps private).
template <class T>
void setDesignerField(T& component, const char* field, const Json& value) {
    const TypeInfo* type = TypeRegistry::global().find(typeid(T));
    ASSERT_NE(type, nullptr);
    const FieldInfo* f = type->field(field);
    ASSERT_NE(f, nullptr) << field;
    std::vector<std::string> errors;
    ReadContext ctx;
    ctx.errors = &errors;
    EXPECT_TRUE(f->read(&component, value, ctx)) << field;
}

// The angle in degrees between two rotations.
inline float angleBetween(const glm::quat& a, const glm::quat& b) {
    float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return glm::degrees(2.0f * std::acos(d > 1.0f ? 1.0f : d));
}

}  // namespace wg::test
