# App services: open an address, quit, reachability, the running platform.
find_package(Threads REQUIRED)
wg_library(wg_app engine/app DEPS wg_core Threads::Threads)
list(APPEND WG_ENGINE_MODULES wg_app)
