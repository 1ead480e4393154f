# The simulated mobile advertising SDK: standard library only, so it builds before the engine.
wg_library(wg_adsdk platform/adsdk)
list(APPEND WG_PLATFORM_MODULES wg_adsdk)
