# The loading-screen scene loader.
wg_library(wg_loading platform/loading DEPS wg_core)
list(APPEND WG_PLATFORM_MODULES wg_loading)
