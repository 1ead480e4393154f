# The minimap: the followed target and the markers of the scene's minimap items, as plain state.
wg_library(wg_minimap platform/minimap DEPS wg_core)
list(APPEND WG_PLATFORM_MODULES wg_minimap)
