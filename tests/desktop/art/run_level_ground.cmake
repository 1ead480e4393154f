# Takes a picture of each level of LEVELS ("|"-separated numbers) two seconds after its start under
# a virtual display, then checks their ground with CHECK (wg_ground_check).
# Arguments: XVFB_RUN, WILDGUARD, CHECK, ASSETS, OUT, LEVELS.
include(${CMAKE_CURRENT_LIST_DIR}/../window/play_under_xvfb.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
string(REPLACE "|" ";" levels "${LEVELS}")
set(shots)
foreach(level IN LISTS levels)
  wg_play_under_xvfb(output played TIMEOUT 60 ARGS --assets ${ASSETS} --save ${OUT}/save.db
      --seed 1 play --level ${level} --window 1280x720 --screenshot ${OUT}/level${level}.png --after 2)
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
