#pragma once
// The solid collider, if any, that stands on the straight line between two objects' positions; the
// colliders of the two objects and of their children do not count, nor do triggers,
// nor a surface that one end only touches (within 5 cm), such as the ground under a character's feet.
#include <optional>
#include <string>

namespace wg {
class SceneObject;
class World;
}  // namespace wg

namespace wg::scenario {

// The blocking object's name and where the line meets it, or nothing when the line is clear (also
// when the world has no physics).
std::optional<std::string> lineBlocker(World& world, const SceneObject& from, const SceneObject& to);

}  // namespace wg::scenario
