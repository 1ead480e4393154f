/*
 * Checks body and character descriptions before physics objects are made from them, and builds the
 * shape descriptions. Each check returns the message for the first broken rule, or an empty string
 * when all of them hold. Shape rules sit in a helper that the body check runs first; the character
 * check has its own capsule rules. The shape builders check nothing themselves, so a bad size
 * shows up only when a description is checked.
 */
#include <cmath>
#include <sstream>

#include "engine/physics/physics_world.h"
#include "engine/terrain/height_field.h"

namespace wg {
namespace {

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(glm::quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

std::string show(glm::vec3 v) {
    std::ostringstream out;
    out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
    return out.str();
}

std::string show(float f) {
    std::ostringstream out;
    out << f;
    return out.str();
}

// A dynamic body with mass 0 gives: physics body: field 'mass' must be positive for a dynamic body
// (got 0).
std::string problem(const char* owner, const char* field, const char* rule, const std::string& got) {
    return std::string(owner) + ": field '" + field + "' " + rule + " (got " + got + ")";
}

std::string describeShapeProblem(const ShapeDesc& shape) {
    constexpr const char* owner = "physics body";
    if (!finite(shape.centre)) return problem(owner, "shape.centre", "must be finite", show(shape.centre));
    switch (shape.type) {
        case ShapeType::Box:
            // The finite test is needed for NaN, which would pass the <= 0 comparisons because
            // each comparison with NaN is false.
            if (!finite(shape.halfExtents) || shape.halfExtents.x <= 0 || shape.halfExtents.y <= 0 ||
                shape.halfExtents.z <= 0)
                return problem(owner, "shape.halfExtents", "must be positive", show(shape.halfExtents));
            return {};
        case ShapeType::Sphere:
            // Written as a negated > so that NaN fails too; isfinite then rejects infinity. The
            // scalar checks below use the same form.
            if (!(shape.radius > 0) || !std::isfinite(shape.radius))
                return problem(owner, "shape.radius", "must be positive", show(shape.radius));
            return {};
        case ShapeType::Capsule:
            if (!(shape.radius > 0) || !std::isfinite(shape.radius))
                return problem(owner, "shape.radius", "must be positive", show(shape.radius));
            // The height is the full one, both round caps included, so it cannot be less than two
            // radii. Radius 0.5 needs at least 1.0, where the capsule is just a sphere.
            if (!(shape.height >= 2 * shape.radius) || !std::isfinite(shape.height))
                return problem(owner, "shape.height", "must be at least twice the radius",
                               show(shape.height));
            return {};
        case ShapeType::HeightField:
            // The null test must come first, as empty() is called through the pointer.
            if (!shape.heightField || shape.heightField->empty())
                return problem(owner, "shape.heightField", "must hold the heights of a Terrain on the object", "none");
            return {};
    }
    // Reached only when type holds a number outside the cases above, such as one cast from an
    // integer. There is no default label, so compilers can warn when a new shape type lacks a
    // case.
    return problem(owner, "shape.type", "must be box, sphere or capsule",
                   std::to_string(static_cast<int>(shape.type)));
}

}  // namespace

ShapeDesc ShapeDesc::box(glm::vec3 halfExtents, glm::vec3 centre) {
    ShapeDesc shape;
    shape.type = ShapeType::Box;
    shape.halfExtents = halfExtents;
    shape.centre = centre;
    return shape;
}

ShapeDesc ShapeDesc::sphere(float radius, glm::vec3 centre) {
    ShapeDesc shape;
    shape.type = ShapeType::Sphere;
    shape.radius = radius;
    shape.centre = centre;
    return shape;
}

// The height data is shared, not copied: the description holds a reference to it for as long as it
// lives.
ShapeDesc ShapeDesc::ofHeightField(std::shared_ptr<const HeightField> field, glm::vec3 centre) {
    ShapeDesc shape;
    shape.type = ShapeType::HeightField;
    shape.heightField = std::move(field);
    shape.centre = centre;
    return shape;
}

// Takes the total height from tip to tip, the same measure the height check uses, not the length
// of the straight middle part.
ShapeDesc ShapeDesc::capsule(float radius, float height, glm::vec3 centre) {
    ShapeDesc shape;
    shape.type = ShapeType::Capsule;
    shape.radius = radius;
    shape.height = height;
    shape.centre = centre;
    return shape;
}

// The order decides which message a description with several problems gets: shape first, rotation
// last.
std::string PhysicsWorld::describeProblem(const BodyDesc& desc) {
    constexpr const char* owner = "physics body";
    if (std::string shape = describeShapeProblem(desc.shape); !shape.empty()) return shape;
    if (desc.shape.type == ShapeType::HeightField && desc.kind == BodyKind::Dynamic)
        return problem(owner, "kind", "must be static or kinematic for a height field", "dynamic");
    // The message spells the limit out as 32 while the test reads kLayerCount, so the two must
    // change together, here and in the character check.
    if (desc.layer >= kLayerCount)
        return problem(owner, "layer", "must be below 32", std::to_string(desc.layer));
    // Mass is checked for dynamic bodies only; a static or kinematic body passes with any mass.
    if (desc.kind == BodyKind::Dynamic && (!(desc.mass > 0) || !std::isfinite(desc.mass)))
        return problem(owner, "mass", "must be positive for a dynamic body", show(desc.mass));
    if (!(desc.friction >= 0) || !std::isfinite(desc.friction))
        return problem(owner, "friction", "must be zero or more", show(desc.friction));
    if (!(desc.restitution >= 0) || !std::isfinite(desc.restitution))
        return problem(owner, "restitution", "must be zero or more", show(desc.restitution));
    if (!finite(desc.position)) return problem(owner, "position", "must be finite", show(desc.position));
    // The quaternion need not have unit length, but one shorter than 1e-6 gives no usable
    // direction to normalise.
    if (!finite(desc.rotation) || glm::length(desc.rotation) < 1e-6f)
        return problem(owner, "rotation", "must be a finite non-zero quaternion",
                       show(glm::vec3(desc.rotation.x, desc.rotation.y, desc.rotation.z)) + " w " +
                           show(desc.rotation.w));
    return {};
}

std::string PhysicsWorld::describeProblem(const CharacterDesc& desc) {
    constexpr const char* owner = "physics character";
    if (!(desc.radius > 0) || !std::isfinite(desc.radius))
        return problem(owner, "radius", "must be positive", show(desc.radius));
    if (!(desc.height >= 2 * desc.radius) || !std::isfinite(desc.height))
        return problem(owner, "height", "must be at least twice the radius", show(desc.height));
    // Both ends are allowed. The upper bound already shuts out infinity and the negation shuts out
    // NaN, so no isfinite is needed in the three range checks.
    if (!(desc.slopeLimitDegrees >= 0 && desc.slopeLimitDegrees <= 90))
        return problem(owner, "slopeLimitDegrees", "must be between 0 and 90", show(desc.slopeLimitDegrees));
    // Radius and height have passed their own checks by now, so they can serve as bounds here and
    // for the skin width.
    if (!(desc.stepOffset >= 0 && desc.stepOffset <= desc.height))
        return problem(owner, "stepOffset", "must be between 0 and the height", show(desc.stepOffset));
    // Both bounds are strict: with radius 0.5, a skin of 0.02 passes while 0 and 0.5 are refused.
    if (!(desc.skinWidth > 0 && desc.skinWidth < desc.radius))
        return problem(owner, "skinWidth", "must be positive and below the radius", show(desc.skinWidth));
    if (desc.layer >= kLayerCount)
        return problem(owner, "layer", "must be below 32", std::to_string(desc.layer));
    if (!finite(desc.position)) return problem(owner, "position", "must be finite", show(desc.position));
    return {};
}

}  // namespace wg
