# Particles as plain state: emitters that spawn, move and age particles every frame, headless too.
wg_library(wg_particles engine/particles DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_particles)
