# The vehicle kit: the vehicle controller's settings (the drivable vehicle comes later).
wg_library(wg_vehicle platform/vehicle DEPS wg_core wg_ui)
list(APPEND WG_PLATFORM_MODULES wg_vehicle)
