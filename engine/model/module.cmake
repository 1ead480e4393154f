# Models: glTF 2.0 binaries read into plain CPU-side data (meshes, materials, skins, clips), skeletal
# poses worked out from clips, and the check of every model a scene names. Nothing here touches GL
# or decodes a texture: images are only recognised by their header.
find_package(TinyGLTF REQUIRED)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
wg_library(wg_model engine/model DEPS wg_core wg_render wg_anim wg_scenefile wg_terrain)
target_link_libraries(wg_model PRIVATE TinyGLTF::TinyGLTF PkgConfig::STB)
list(APPEND WG_ENGINE_MODULES wg_model)
