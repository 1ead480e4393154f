#pragma once
#include <optional>

#include "engine/physics/collider.h"

namespace wg {

class SceneObject;

// The extent of the unit primitive that the object's MeshRenderer draws, in the object's frame.
std::optional<LocalBounds> meshRendererBounds(const SceneObject& object);

}  // namespace wg
