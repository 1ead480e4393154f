# The third-person character kit: health, the player's armed character, footsteps, the rigid-body
# character mover and turrets.
wg_library(wg_character platform/character DEPS wg_core wg_physics wg_input wg_audio wg_anim)
list(APPEND WG_PLATFORM_MODULES wg_character)
