# UI widgets as plain state; the desktop front end draws them.
wg_library(wg_ui engine/ui DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_ui)
