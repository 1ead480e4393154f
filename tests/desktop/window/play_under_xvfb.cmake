# wg_play_under_xvfb(OUTPUT_VAR RESULT_VAR [SCREEN WxH] TIMEOUT SECONDS ARGS ...): the window tests'
# one way to run the game: WILDGUARD with ARGS under a virtual display (XVFB_RUN) of the given size
# (1280x720 unless given), without a sound device, in the folder OUT; its output (standard output
# and errors together) and exit status come back in the two variables.
function(wg_play_under_xvfb output_var result_var)
  cmake_parse_arguments(PLAY "" "SCREEN;TIMEOUT" "ARGS" ${ARGN})
  if(NOT PLAY_SCREEN)
    set(PLAY_SCREEN 1280x720)
  endif()
  set(ENV{SDL_AUDIODRIVER} dummy)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 ${PLAY_SCREEN}x24" ${WILDGUARD} ${PLAY_ARGS}
    WORKING_DIRECTORY ${OUT}
    TIMEOUT ${PLAY_TIMEOUT}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  set(${output_var} "${output}" PARENT_SCOPE)
  set(${result_var} "${result}" PARENT_SCOPE)
endfunction()
