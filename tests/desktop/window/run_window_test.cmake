# The window test: plays the desktop game under a virtual display, driven by an input script from
# the splash through the menu into level 1, then checks the screenshots it took.
# Arguments: XVFB_RUN, WILDGUARD, CHECK, SOURCE (the repository), OUT (the screenshot folder).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WILDGUARD}
    --assets ${SOURCE}/tests/desktop/window/assets --save ${OUT}/save.db
    play --input-script ${SOURCE}/tests/desktop/window/menu_to_level.input
  WORKING_DIRECTORY ${OUT}
  TIMEOUT 45
  RESULT_VARIABLE played
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the game under Xvfb ended with ${played}")
endif()
if(NOT output MATCHES "desktop: window open")
  message(FATAL_ERROR "no window was opened")
endif()
execute_process(COMMAND ${CHECK} ${OUT}/menu.png ${OUT}/levels.png ${OUT}/level.png
  RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the screenshots fail their checks (kept in ${OUT})")
endif()
