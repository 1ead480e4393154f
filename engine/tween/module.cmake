# Tweens: local moves and rotations over game time with easing curves.
wg_library(wg_tween engine/tween DEPS wg_core)
list(APPEND WG_ENGINE_MODULES wg_tween)
