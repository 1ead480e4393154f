# Navigation: Recast builds the mesh, Detour queries it, DetourCrowd moves the agents.
wg_library(wg_nav engine/nav DEPS Recast Detour DetourCrowd glm::glm)
list(APPEND WG_ENGINE_MODULES wg_nav)
