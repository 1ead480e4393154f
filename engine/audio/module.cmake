# Audio as plain state: sources, the mixer's parameters, the listener; the desktop plays them.
wg_library(wg_audio engine/audio DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_audio)
