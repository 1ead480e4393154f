# Navigation: Recast builds the mesh, Detour queries it, DetourCrowd moves the agents; the glue
# (Navigation service, NavAgent, NavWalkable) ties them to the scene.
wg_library(wg_nav engine/nav DEPS wg_core wg_physics Recast Detour DetourCrowd glm::glm)
list(APPEND WG_ENGINE_MODULES wg_nav)
