# The particle atlas, drawn in code (tools/art/particles_atlas.h): the desktop builds it at start;
# wg_particles_atlas writes it out as assets/textures/particles.png, which a unit test reads back
# (with stb, hence the link) to keep it equal to the code.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
add_library(wg_particle_art STATIC ${CMAKE_SOURCE_DIR}/tools/art/particles_atlas.cpp)
target_link_libraries(wg_particle_art PUBLIC wg_options PkgConfig::STB)
set_property(GLOBAL APPEND PROPERTY WG_ALL_LIBS wg_particle_art)
add_executable(wg_particles_atlas ${CMAKE_SOURCE_DIR}/tools/art/particles_atlas_tool.cpp)
target_link_libraries(wg_particles_atlas PRIVATE wg_particle_art)
