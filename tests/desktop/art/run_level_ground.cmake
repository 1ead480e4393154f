# Takes a picture of each level of LEVELS ("|"-separated numbers) two seconds after its start under
# a virtual display, then checks their ground with CHECK (wg_ground_check).
# Arguments: XVFB_RUN, WILDGUARD, CHECK, ASSETS, OUT, LEVELS.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
string(REPLACE "|" ";" levels "${LEVELS}")
set(shots)
foreach(level IN LISTS levels)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WILDGUARD} --assets ${ASSETS} --save ${OUT}/save.db
      --seed 1 play --level ${level} --window 1280x720 --screenshot ${OUT}/level${level}.png --after 2
    WORKING_DIRECTORY ${OUT}
    TIMEOUT 60
    RESULT_VARIABLE played
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT played EQUAL 0 OR NOT EXISTS ${OUT}/level${level}.png)
    message("${output}")
    message(FATAL_ERROR "level ${level} gave no picture (the game ended with ${played})")
  endif()
  list(APPEND shots ${OUT}/level${level}.png)
endforeach()
execute_process(COMMAND ${CHECK} --print ${shots} RESULT_VARIABLE checked)
if(NOT checked EQUAL 0)
  message(FATAL_ERROR "the levels' ground fails its checks (pictures kept in ${OUT})")
endif()
