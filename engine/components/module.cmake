# The registration of the engine's component types and the installation of its services.
wg_library(wg_components engine/components DEPS wg_ui wg_input wg_audio wg_anim wg_render wg_tween wg_particles wg_app
  wg_loading)  # defined later, in platform/loading
list(APPEND WG_ENGINE_MODULES wg_components)
