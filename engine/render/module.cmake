# Render state: fog, sky, materials, lights and cameras as plain state; the desktop draws them.
wg_library(wg_render engine/render DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_render)
