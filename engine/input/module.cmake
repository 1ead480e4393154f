# Input: named axes, buttons and keys with per-frame edges, fed by the desktop or the scenario runner.
wg_library(wg_input engine/input DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_input)
