# The window test: plays the desktop game under a virtual display, driven by an input script from
# the splash through the menu into level 1, then checks the screenshots it took.
# Arguments: XVFB_RUN, WILDGUARD, CHECK, SOURCE (the repository), OUT (the screenshot folder),
# ASSETS (the assets folder the game runs from) and SCRIPT (the input script). Optional:
# SAVE_CHECK (the saved-store tool), SAVE_BEFORE (values the store starts with) and SAVE_AFTER
# (what it must hold once the game has closed), both words separated by "|"; FORBID (a text the
# game's output must not hold); PLAY_ARGS (more options for the play command, separated by "|");
# WINDOW (the window's size, WIDTHxHEIGHT; 1280x720 when not given); COMBAT_CHECK and COMBAT_MARKS
# (the combat marks' checker and the marks, separated by commas, that some picture must show).
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
if(SAVE_BEFORE)
  string(REPLACE "|" ";" words "${SAVE_BEFORE}")
  execute_process(COMMAND ${SAVE_CHECK} ${OUT}/save.db set ${words} RESULT_VARIABLE seeded)
  if(NOT seeded EQUAL 0)
    message(FATAL_ERROR "the saved store could not be set up")
  endif()
endif()
string(REPLACE "|" ";" play_args "${PLAY_ARGS}")
set(ENV{SDL_AUDIODRIVER} dummy)
if(NOT WINDOW)
  set(WINDOW 1280x720)
endif()
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 ${WINDOW}x24" ${WILDGUARD}
    --assets ${ASSETS} --save ${OUT}/save.db
    play --input-script ${SCRIPT} --window ${WINDOW} ${play_args}
  WORKING_DIRECTORY ${OUT}
  TIMEOUT 75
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
if(FORBID)
  string(FIND "${output}" "${FORBID}" forbidden)
  if(NOT forbidden EQUAL -1)
    message(FATAL_ERROR "the game's output holds \"${FORBID}\"")
  endif()
endif()
# Every picture the script took; a script that took none fails.
file(GLOB shots ${OUT}/*.png)
if(NOT shots)
  message(FATAL_ERROR "the input script took no screenshots")
endif()
execute_process(COMMAND ${CHECK} ${shots} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the screenshots fail their checks (kept in ${OUT})")
endif()
if(COMBAT_CHECK)
  execute_process(COMMAND ${COMBAT_CHECK} ${COMBAT_MARKS} ${shots} RESULT_VARIABLE marked)
  if(NOT marked EQUAL 0)
    message(FATAL_ERROR "the combat marks do not show in the screenshots (kept in ${OUT})")
  endif()
endif()
if(SAVE_AFTER)
  string(REPLACE "|" ";" words "${SAVE_AFTER}")
  execute_process(COMMAND ${SAVE_CHECK} ${OUT}/save.db expect ${words} RESULT_VARIABLE saved)
  if(NOT saved EQUAL 0)
    message(FATAL_ERROR "the saved store does not hold what the flow earned (kept in ${OUT})")
  endif()
endif()
