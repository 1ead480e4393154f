# Animation as plain state: boolean-driven state graphs with state callbacks, IK goals, clip cross-fades.
wg_library(wg_anim engine/anim DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_anim)
