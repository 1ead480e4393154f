# The recording loop: plays a short session in the window under a virtual display with --record,
# driven by an input script that ends with F9, then replays the recording headless. The replay
# must arrive at the same state (the expectations F9 wrote: scene, saved store, the player's
# position), and the window's own saved store must hold what the recording expects of it.
# Arguments: XVFB_RUN, WILDGUARD, SAVE_CHECK, ASSETS, SCRIPT, OUT.
include(${CMAKE_CURRENT_LIST_DIR}/play_under_xvfb.cmake)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(recording ${OUT}/session.scenario)
wg_play_under_xvfb(output played TIMEOUT 75 ARGS --seed 5 --assets ${ASSETS} --save ${OUT}/save.db
    play --record ${recording} --input-script ${SCRIPT})
if(NOT played EQUAL 0 OR NOT output MATCHES "desktop: recording written to")
  message("${output}")
  message(FATAL_ERROR "the recorded session ended with ${played}, or wrote no recording")
endif()
file(READ ${recording} recorded)
message("${recorded}")
# What the session did, by the script's own steps, and the state F9 found.
foreach(line IN ITEMS "\nseed 5\n" "\nfps 60\n" "\nscene Splash\n" "\nclick /Menu/LevelSelection/Play\n"
                      "\nkey down W\n" "\naxis Vertical 1\n" "\nkey up D\n" "# scene GamePlay loaded"
                      "\nexpect scene GamePlay\n" "\nexpect store Level_Number == 1\n"
                      "\nexpect position /LevelParent/Level1/Player ")
  string(FIND "${recorded}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the recording lacks \"${line}\"")
  endif()
endforeach()
# The window's saved store holds every whole number the recording expects.
string(REGEX MATCHALL "expect store [^ ]+ == -?[0-9]+" stored "${recorded}")
set(words)
foreach(e IN LISTS stored)
  string(REGEX REPLACE "expect store ([^ ]+) == (-?[0-9]+)" "\\1=\\2" word "${e}")
  list(APPEND words ${word})
endforeach()
execute_process(COMMAND ${SAVE_CHECK} ${OUT}/save.db expect ${words} RESULT_VARIABLE saved)
if(NOT saved EQUAL 0)
  message(FATAL_ERROR "the window's saved store differs from what the recording expects")
endif()
# Headless, the recording arrives where the window did.
execute_process(COMMAND ${WILDGUARD} --assets ${ASSETS} scenario ${recording}
                OUTPUT_VARIABLE replay RESULT_VARIABLE replayed)
if(NOT replayed EQUAL 0 OR NOT replay MATCHES "PASS ")
  message(FATAL_ERROR "the recording does not replay to the same state:\n${replay}")
endif()
