wg_library(wg_physics engine/physics DEPS wg_core wg_render wg_terrain PkgConfig::BULLET glm::glm)
list(APPEND WG_ENGINE_MODULES wg_physics)
