# Terrain: height-field ground. The heights come from a 16-bit greyscale PNG (read through stb_image:
# they are gameplay data, so the headless build reads them too) or from a generated field. The
# physics collider, the navigation input and the desktop's terrain pass all take their triangles
# from the one HeightField, split the same way.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
wg_library(wg_terrain engine/terrain DEPS wg_core wg_render wg_scenefile glm::glm)
target_link_libraries(wg_terrain PRIVATE PkgConfig::STB)
list(APPEND WG_ENGINE_MODULES wg_terrain)
