# The live inspector: a session in level 1 opens it with F1 and sets the ranger's speed there; the
# ranger then walks forward for a second. The edit must be logged and take effect: at the prefab's
# 4 m/s a second's walk ends under 4.5 m from the start, at 10 m/s well beyond 6 m. Where he got to
# is read from the recording F9 closes (its expect position line).
# Arguments: XVFB_RUN, WILDGUARD, ASSETS, SCRIPT, OUT.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(ENV{SDL_AUDIODRIVER} dummy)
set(recording ${OUT}/session.scenario)
execute_process(
  COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${WILDGUARD}
    --seed 5 --assets ${ASSETS} --save ${OUT}/save.db
    play --record ${recording} --input-script ${SCRIPT}
  WORKING_DIRECTORY ${OUT}
  TIMEOUT 75
  RESULT_VARIABLE played
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
message("${output}")
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the session ended with ${played}")
endif()
if(NOT output MATCHES "inspector: /LevelParent/Level1/Player#RigidbodyCharacter moveSpeed = 10")
  message(FATAL_ERROR "the inspector did not set the ranger's speed")
endif()
file(READ ${recording} recorded)
if(NOT recorded MATCHES "expect position /LevelParent/Level1/Player ([-0-9.e+]+) ([-0-9.e+]+) ([-0-9.e+]+)")
  message(FATAL_ERROR "the recording holds no position of the ranger:\n${recorded}")
endif()
set(z ${CMAKE_MATCH_3})
if(NOT z GREATER 6)
  message(FATAL_ERROR "the ranger walked to z = ${z}: the speed set in the inspector did not take effect")
endif()
