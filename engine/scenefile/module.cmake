# Scene files: JSON scenes and prefabs built into detached object trees.
wg_library(wg_scenefile engine/scenefile DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_scenefile)
